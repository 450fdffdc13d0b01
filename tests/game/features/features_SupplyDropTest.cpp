// Supply drops: the rarity weights over many seeded draws, the guarantee, repeats past ten,
// duplicates as level-ups, the gold taken once, and a process killed around an opening always
// keeping the gold and the cards together.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>

#include "Boot.h"
#include "GameData.h"
#include "cards/Card.h"
#include "cards/DataRepository.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/SaveFile.h"
#include "features/SupplyDrop.h"
#include "profile/Player.h"
#include "profile/PlayerStore.h"

namespace game::testing {
namespace {
namespace fs = std::filesystem;

class SupplyDropTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterGameClasses();
        Log::SetQuiet(true);
        LoadGameData();
    }
    void SetUp() override {
        engine::Random::InitState(20270103);
        engine::SaveFiles::SetFolder("");
        p = &Player::CreateNew();
        drops = engine::AssetDatabase::Get<SupplyDropsList>(SupplyDropsList::kAddress);
        ASSERT_NE(drops, nullptr);
    }
    SupplyDrop Drop(std::string_view name) { return SupplyDrop(*drops->Find(name)); }
    static CardRarity RarityOf(const CardData& c) { return DataRepository::GetCard(c.ID)->CardRarity; }
    static int CardsOf(CardRarity r) {
        int n = 0;
        for (const Buff& b : DataRepository::Catalogue()->Buffs) n += b.CardRarity == r;
        for (const Support& s : DataRepository::Catalogue()->Supports) n += s.CardRarity == r;
        return n;
    }
    // The total of the profile's card levels: each copy drawn adds one.
    int CopiesOwned() const {
        int n = 0;
        for (const CardData& c : p->UnlockedCards) n += c.Level;
        return n;
    }
    Player* p = nullptr;
    const SupplyDropsList* drops = nullptr;
};

// Chi-square against the weights, for the initial weights and for each store chest's own
// chances once shown; 4 degrees of freedom, 18.47 is the 0.1 % point. Within a rarity each card
// is equally likely (Common, 10 degrees of freedom, 29.59).
TEST_F(SupplyDropTest, DrawsFollowTheRarityWeightsAndAreUniformWithinARarity) {
    for (const char* name : {"", "SupplyDropBronze", "SupplyDropSilver", "SupplyDropGold"}) {
        SupplyDrop drop = Drop(*name ? name : "SupplyDropBronze");
        if (*name) drop.OnShown();
        constexpr int kDraws = 40'000;
        std::array<int, 5> seen{};
        std::map<std::string, int> common;
        for (int i = 0; i < kDraws; ++i) {
            const CardData c = drop.GetRandomCard();
            ++seen[size_t(RarityOf(c))];
            if (RarityOf(c) == CardRarity::Common) ++common[c.ID];
        }
        float total = 0.f;
        for (float w : drop.rarityWeights) total += w;
        double chi = 0;
        for (size_t r = 0; r < 5; ++r) {
            const double expected = kDraws * drop.rarityWeights[r] / total;
            chi += (seen[r] - expected) * (seen[r] - expected) / expected;
        }
        EXPECT_LT(chi, 18.47) << name << " common " << seen[0] << " mythic " << seen[4];
        const int commons = CardsOf(CardRarity::Common);
        ASSERT_EQ(int(common.size()), commons) << "every common card is drawn";
        double chiCards = 0;
        const double each = double(seen[0]) / commons;
        for (const auto& [id, n] : common) chiCards += (n - each) * (n - each) / each;
        EXPECT_LT(chiCards, 29.59) << name;
    }
    // The initial weights before the drop is shown, the chest's own after.
    SupplyDrop gold = Drop("SupplyDropGold");
    EXPECT_EQ(gold.rarityWeights, (std::array<float, 5>{60, 25, 10, 4, 1}));
    gold.OnShown();
    EXPECT_EQ(gold.rarityWeights, (std::array<float, 5>{30, 30, 22, 13, 5}));
    // The info panel's weight per card: 4 / 5 legendaries in this catalogue.
    const auto probs = gold.GetCardProbabilities();
    for (const auto& [id, w] : probs) {
        if (DataRepository::GetCard(id)->CardRarity == CardRarity::Legendary) {
            EXPECT_FLOAT_EQ(w, 13.f / float(CardsOf(CardRarity::Legendary)));
        }
    }
}

TEST_F(SupplyDropTest, TheLastUniqueDrawKeepsTheGuaranteeUnlessAnEarlierOneMetIt) {
    SupplyDrop drop = Drop("SupplyDropBronze");
    int replaced = 0, keptAfterHit = 0;
    for (int i = 0; i < 3000; ++i) {
        const std::vector<CardData> cards = drop.DrawCards(3, CardRarity::Epic);
        ASSERT_EQ(cards.size(), 3u);
        const bool earlierHit = RarityOf(cards[0]) == CardRarity::Epic || RarityOf(cards[1]) == CardRarity::Epic;
        if (!earlierHit) {
            // No Epic among the first two: the third is an Epic card, whatever was drawn.
            EXPECT_EQ(RarityOf(cards[2]), CardRarity::Epic) << i;
            ++replaced;
        } else if (RarityOf(cards[2]) != CardRarity::Epic) {
            ++keptAfterHit;  // an Epic second draw leaves the third as drawn
        }
    }
    EXPECT_GT(replaced, 2000);
    EXPECT_GT(keptAfterHit, 50);
    // No guarantee: the weights alone, so some last cards are Common.
    int commonLast = 0;
    for (int i = 0; i < 200; ++i)
        commonLast += RarityOf(drop.DrawCards(3, CardRarity::Common)[2]) == CardRarity::Common;
    EXPECT_GT(commonLast, 80);
}

TEST_F(SupplyDropTest, PastTenCardsTheRestRepeatTheFirstTenAndTheEntriesCountThemAll) {
    SupplyDrop drop = Drop("SupplyDropGold");
    for (int i = 0; i < 50; ++i) {
        const std::vector<CardData> cards = drop.DrawCards(15, CardRarity::Legendary);
        ASSERT_EQ(cards.size(), 15u);
        for (size_t k = 10; k < 15; ++k)
            EXPECT_NE(
                std::find_if(cards.begin(), cards.begin() + 10, [&](const CardData& c) { return c.ID == cards[k].ID; }),
                cards.begin() + 10);
        const auto entries = BuildChestEntries(cards);
        EXPECT_LE(entries.size(), 10u);
        int sum = 0;
        for (const auto& e : entries) sum += e.numberOfNeedToUpgrade;
        EXPECT_EQ(sum, 15);
    }
}

TEST_F(SupplyDropTest, DuplicatesBecomeLevelUpsAndTheStateTextFollows) {
    const Card& a = DataRepository::Catalogue()->Buffs[0];
    const Card& b = DataRepository::Catalogue()->Buffs[1];
    p->UnlockedCards.push_back(CardData{b.CardID, 2});
    std::vector<ChestRewardCard> entries =
        BuildChestEntries({{a.CardID, 1}, {b.CardID, 1}, {a.CardID, 1}, {b.CardID, 1}, {a.CardID, 1}, {b.CardID, 1}});
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].numberOfNeedToUpgrade, 3);
    CreditChestEntries(*p, entries);
    EXPECT_EQ(p->GetPlayerCardData(a.CardID)->Level, 3);  // new: starts at the copies drawn
    EXPECT_EQ(p->GetPlayerCardData(b.CardID)->Level, 5);  // owned at 2: three level-ups
    EXPECT_EQ(entries[0].StateText(), "کارت جدید باز شد!");
    EXPECT_EQ(entries[1].StateText(), "کارت ارتقا یافت!");
    EXPECT_EQ(p->UnlockedCards.size(), 2u);
}

TEST_F(SupplyDropTest, TheGoldIsTakenOnceWithEveryCardInOneSaveAndShortGoldDrawsNothing) {
    SupplyDrop drop = Drop("SupplyDropBronze");
    p->Gold = 49;
    const int saves = Player::SaveCount();
    EXPECT_FALSE(drop.BuyWithButton1());
    EXPECT_EQ(p->Gold, 49);
    EXPECT_TRUE(p->UnlockedCards.empty());
    EXPECT_EQ(Player::SaveCount(), saves);

    p->Gold = 50;
    int shown = 0;
    const auto token = SupplyDrop::onOpened.Add([&](const std::vector<ChestRewardCard>& e, ChestType t) {
        ++shown;
        EXPECT_EQ(t, ChestType::Bronze);
        EXPECT_FALSE(e.empty());
    });
    const auto entries = drop.BuyWithButton1();
    SupplyDrop::onOpened.Remove(token);
    ASSERT_TRUE(entries);
    EXPECT_EQ(p->Gold, 0);
    EXPECT_EQ(CopiesOwned(), 3);
    EXPECT_EQ(Player::SaveCount(), saves + 1);
    EXPECT_EQ(shown, 1);
    // A free opening (count 0: the first button's count) takes no gold.
    ASSERT_TRUE(Drop("DailyRewardChest").GetSupplyDrop(0, 0, CardRarity::Common));
    EXPECT_EQ(p->Gold, 0);
    EXPECT_EQ(CopiesOwned(), 6);
}

// The child of the kill test below, in a process of its own (started with the environment
// variables set; skipped otherwise): opens drops back to back, each one's "reveal" lasting until
// the next, and reports each opening once its save is on disk.
TEST_F(SupplyDropTest, KillChildOpensDropsUntilKilled) {
    const char* dir = std::getenv("OVERHAWK_DROPS_DIR");
    const char* fd = std::getenv("OVERHAWK_DROPS_FD");
    if (!dir || !fd) GTEST_SKIP() << "run by the kill test";
    const int out = std::atoi(fd);
    engine::SaveFiles::SetFolder(dir);
    StoredProfile stored = LoadStoredProfile();
    Player& me = stored.state == StoredProfile::State::Loaded ? Player::SetCurrent(std::move(stored.player))
                                                              : Player::CreateNew();
    if (stored.state != StoredProfile::State::Loaded) me.Gold = 1'000'000;
    SupplyDrop drop(*drops->Find("SupplyDropBronze"));
    int n = 0;
    if (::write(out, &n, sizeof n) != sizeof n) _exit(4);  // ready
    for (;;) {
        if (!drop.BuyWithButton1()) _exit(3);
        if (!engine::SaveFiles::Flush()) _exit(5);
        ++n;
        if (::write(out, &n, sizeof n) != sizeof n) _exit(4);
        if (std::getenv("OVERHAWK_DROPS_PAUSE")) ::pause();  // killed while its reveal is up
    }
}

// The child above is killed at random moments, the first one while its reveal is up; the
// profile it leaves always has the gold of k openings taken and the cards of exactly those k
// credited, and every opening it reported as saved is there.
TEST_F(SupplyDropTest, AProcessKilledAroundAnOpeningKeepsGoldAndCardsTogether) {
    if (std::getenv("OVERHAWK_DROPS_DIR")) GTEST_SKIP();
    const fs::path dir = fs::temp_directory_path() / ("overhawk-drops-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    constexpr int kStartGold = 1'000'000;
    std::mt19937 rng(20270103);
    std::uniform_real_distribution<double> logDelayUs(std::log(50.0), std::log(50000.0));
    int total = 0;
    constexpr int kKills = 30;
    for (int k = 0; k < kKills; ++k) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            const int devnull = ::open("/dev/null", O_WRONLY);
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
            ::setenv("OVERHAWK_DROPS_DIR", dir.c_str(), 1);
            ::setenv("OVERHAWK_DROPS_FD", std::to_string(fds[1]).c_str(), 1);
            if (k == 0) ::setenv("OVERHAWK_DROPS_PAUSE", "1", 1);
            ::execl("/proc/self/exe", "test_game", "--gtest_filter=SupplyDropTest.KillChildOpensDropsUntilKilled",
                    static_cast<char*>(nullptr));
            _exit(6);
        }
        ::close(fds[1]);
        int n = -1, reported = 0;
        ASSERT_EQ(::read(fds[0], &n, sizeof n), ssize_t(sizeof n)) << "kill " << k << ": the child did not start";
        if (k == 0) {
            ASSERT_EQ(::read(fds[0], &n, sizeof n), ssize_t(sizeof n));
        } else {
            ::usleep(useconds_t(std::exp(logDelayUs(rng))));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << WEXITSTATUS(status);
        reported = std::max(reported, n);
        while (::read(fds[0], &n, sizeof n) == sizeof n) reported = n;
        ::close(fds[0]);

        engine::SaveFiles::SetFolder(dir.string());
        StoredProfile stored = LoadStoredProfile();
        engine::SaveFiles::SetFolder("");
        ASSERT_EQ(stored.state, StoredProfile::State::Loaded) << "kill " << k << ": " << stored.reason;
        const Player& saved = *stored.player;
        const int opened = (kStartGold - saved.Gold) / 50;
        ASSERT_EQ(kStartGold - saved.Gold, opened * 50) << "kill " << k;
        ASSERT_TRUE(opened == total + reported || opened == total + reported + 1)
            << "kill " << k << ": " << opened << " on disk, " << total + reported << " reported";
        int copies = 0;
        for (const CardData& c : saved.UnlockedCards) copies += c.Level;
        ASSERT_EQ(copies, 3 * opened) << "kill " << k << ": the cards of every paid opening, no more";
        if (k == 0) {
            EXPECT_EQ(opened, 1);
        }
        total = opened;
    }
    // How many landed depends on the machine's speed; the first kill alone guarantees one.
    std::printf("%d kills, %d openings kept\n", kKills, total);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace game::testing
