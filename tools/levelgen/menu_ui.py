"""The screens between battles: the loading page (scene "Startup"), the main menu (scene
"MainMenu") and the pop-up host with its templates (data/ui/menus.json).

Laid out portrait on the 1080 x 1920 reference like the battle's screens. Persian texts are set
against the right edge; rows of buttons run right to left. The pop-up host lives in the
start-up scene and survives every scene change, so battles show their goal pop-ups through it.
"""
from .battle_ui import (ACCENT, BUTTON, DIM, GREEN, MIDDLE_CENTER, MIDDLE_LEFT, MIDDLE_RIGHT, PANEL,
                        PANEL_LIGHT, RED, WHITE, button, call, canvas, image, node, rect, stretch, text)

GOLD = [1, 0.8, 0.2, 1]
CASH = [0.45, 0.9, 0.45, 1]
ENERGY = [0.4, 0.75, 1, 1]
COIN, BANKNOTE, CHEST_SPRITE = "ui/coin", "ui/banknote", "ui/chest"  # generated shapes, tinted


def money_sprite(color):
    """Gold shows a coin, cash a banknote."""
    return COIN if color == GOLD else BANKNOTE
BAR = [0.08, 0.11, 0.15, 0.96]
TAB_BAR = [0.06, 0.09, 0.12, 1]
OPAQUE = [0.07, 0.1, 0.14, 1]
DIALOG = [0.13, 0.18, 0.24, 1]  # the guide's text box: opaque, lighter than the pages


def sound(name):
    return "$" + name


# Landscape: the menu canvas takes a landscape reference, so a window wider than tall shows the
# pages larger, in two columns (the first at the right), between the header and the tab bar.
LANDSCAPE_REFERENCE = [2560, 1440]
COLUMN = 590  # a column's centre from its screen edge


def landscape(o, anchor=None, pos=(0, 0), size=None, pivot=None, amax=None, font=0):
    """Gives node `o` its landscape rect (anchor, position, size, pivot as rect() takes them) and,
    for a text, its landscape font size; the portrait ones stay what the node was built with."""
    fields = {}
    if anchor is not None:
        portrait = o["components"][0]["fields"]
        fields = {"rect": True, "anchorMin": list(anchor), "anchorMax": list(amax or anchor),
                  "anchoredPosition": list(pos), "sizeDelta": list(size or portrait["sizeDelta"]),
                  "pivot": list(pivot or portrait.get("pivot", [0.5, 0.5]))}
    if font:
        fields["fontSize"] = font
    o["components"].append({"type": "ScreenShapeLayout", "fields": fields})
    return o


def right_column(o, y, pivot=None):
    """In landscape, the node's centre (or pivot) `y` from the page's top, in the right column."""
    return landscape(o, (1, 1), (-COLUMN, y), pivot=pivot)


def left_column(o, y, pivot=None, x=0):
    return landscape(o, (0, 1), (COLUMN + x, y), pivot=pivot)


# ---------------------------------------------------------------------------------------------
# The message box, the goal pop-up, the level button: templates the code copies.

def message_box(address, title_color, box):
    buttons = node(f"{box}_buttons", "Buttons", rect((0.5, 0), (0, 70), (840, 130), pivot=(0.5, 0)),
                   {"type": "HorizontalLayoutGroup", "fields": {"spacing": 24, "childAlignment": 4,
                                                                "childControlWidth": False, "childControlHeight": False,
                                                                "reverseArrangement": True}}, children=[
        button(f"{box}_ok", "OkButton", rect(size=(260, 120)), "تایید", color=GREEN, size=50),
        button(f"{box}_retry", "RetryButton", rect(size=(260, 120)), "تلاش دوباره", color=BUTTON, size=50),
        button(f"{box}_cancel", "CancelButton", rect(size=(260, 120)), "انصراف", color=RED, size=50),
    ])
    panel = node(f"{box}_panel", "Box", rect((0.5, 0.5), (0, 0), (920, 760)), image(OPAQUE, raycast=True, sprite="ui/panel"),
                 children=[
        node(f"{box}_titlebg", "TitleBG", rect((0.5, 1), (0, -20), (880, 120), pivot=(0.5, 1)), image(PANEL_LIGHT), children=[
            node(f"{box}_title", "Title", stretch(20), text("", 56, title_color, MIDDLE_RIGHT))]),
        node(f"{box}_text", "Message", rect((0.5, 0.5), (0, 60), (820, 340)), text("", 44, WHITE, MIDDLE_RIGHT, wrap=True)),
        node(f"{box}_input", "InputField", rect((0.5, 0), (0, 230), (820, 100)), image(PANEL_LIGHT, raycast=True),
             {"type": "InputField", "fields": {"textComponent": f"@{box}_input_text/Text", "placeholder": f"@{box}_ph/Text"}},
             active=False, children=[
            node(f"{box}_ph", "Placeholder", stretch(16), text("", 38, [1, 1, 1, 0.4], MIDDLE_RIGHT)),
            node(f"{box}_input_text", "Text", stretch(16), text("", 38, WHITE, MIDDLE_RIGHT))]),
        buttons,
        button(f"{box}_close", "CloseButton", rect((0, 1), (16, -16), (100, 100), pivot=(0, 1)), "×", color=RED, size=64),
    ])
    root = node(box, address, rect((0.5, 0.5), (0, 0), (1080, 1920)),
                {"type": "MessagePanel", "fields": {
                    "OkButton": f"@{box}_ok/Button", "CancelButton": f"@{box}_cancel/Button",
                    "RetryButton": f"@{box}_retry/Button", "CloseButton": f"@{box}_close/Button",
                    "InputFieldObject": f"@{box}_input", "MessageText": f"@{box}_text/Text",
                    "TitleText": f"@{box}_title/Text", "TitleBG": f"@{box}_titlebg"}},
                children=[panel])
    return {"address": address, "object": root}


def goal_popup():
    o = node("gp", "Goal_Popup", rect((1, 1), (0, 0), (560, 120), pivot=(1, 1)), image(PANEL, sprite="ui/panel"), children=[
        node("gp_icon", "Icon", rect((1, 0.5), (-20, 0), (90, 90), pivot=(1, 0.5)), image(ACCENT, sprite="ui/button")),
        node("gp_text", "Text", rect((0, 0.5), (20, 0), (420, 100), pivot=(0, 0.5)), text("", 48, ACCENT, MIDDLE_RIGHT)),
    ])
    return {"address": "Goal_Popup", "object": o}


def offer_popup():
    """The win offer: name, discount, what it gives, the time left, and the price on its button."""
    def amount(uid, label, color, y):
        return node(None, label, rect((0.5, 1), (0, y), (760, 110), pivot=(0.5, 1)), image(PANEL_LIGHT, sprite="ui/panel"),
                    children=[
            node(None, "Icon", rect((1, 0.5), (-20, 0), (80, 80), pivot=(1, 0.5)), image(color, sprite=money_sprite(color))),
            node(None, "Label", rect((1, 0.5), (-120, 0), (260, 90), pivot=(1, 0.5)), text(label, 44, WHITE, MIDDLE_RIGHT)),
            node(uid, "Count", rect((0, 0.5), (30, 0), (320, 90), pivot=(0, 0.5)), text("0", 60, color, MIDDLE_LEFT))])
    box = node("of_box", "Box", rect((0.5, 0.5), (0, 0), (920, 1180)), image(OPAQUE, raycast=True, sprite="ui/panel"), children=[
        node("of_title", "Title", rect((0.5, 1), (0, -40), (700, 110), pivot=(0.5, 1)), text("", 68, GOLD, MIDDLE_RIGHT)),
        node(None, "DiscountBadge", rect((0, 1), (40, -170), (300, 90), pivot=(0, 1)), image(RED, sprite="ui/button"), children=[
            node("of_discount", "Discount", stretch(), text("", 46, WHITE))]),
        node("of_description", "Description", rect((0.5, 1), (0, -290), (820, 160), pivot=(0.5, 1)),
             text("", 42, WHITE, MIDDLE_RIGHT, wrap=True)),
        amount("of_gold", "طلا", GOLD, -480),
        amount("of_cash", "اسکناس", CASH, -610),
        node(None, "TimeLabel", rect((1, 1), (-80, -760), (360, 70), pivot=(1, 1)), text("زمان باقی‌مانده", 40, DIM_TEXT, MIDDLE_RIGHT)),
        node("of_time", "Time", rect((0, 1), (80, -760), (400, 70), pivot=(0, 1)), text("", 42, ACCENT, MIDDLE_LEFT)),
        button("of_buy", "BuyButton", rect((0.5, 0), (0, 130), (600, 170)), "", color=GREEN, size=62),
        button("of_close", "CloseButton", rect((0, 1), (16, -16), (100, 100), pivot=(0, 1)), "×", color=RED, size=64),
    ])
    root = node("of", "Offer_Popup", rect((0.5, 0.5), (0, 0), (1080, 1920)),
                {"type": "DialogBase", "fields": {"CloseButton": "@of_close/Button"}},
                {"type": "OfferPopup", "fields": {
                    "TitleText": "@of_title/Text", "DescriptionText": "@of_description/Text", "GoldText": "@of_gold/Text",
                    "CashText": "@of_cash/Text", "DiscountText": "@of_discount/Text", "TimeText": "@of_time/Text",
                    "PriceText": "@of_buy_label/Text", "BuyButton": "@of_buy/Button"}},
                children=[box])
    return {"address": "Offer_Popup", "object": root}


def level_button():
    o = node("lb", "Level_Button", rect(size=(170, 170)), image(BUTTON, raycast=True, sprite="ui/button"),
             {"type": "Button"}, {"type": "LevelButton", "fields": {
                 "NumberText": "@lb_text/Text", "Badge": "@lb_badge", "BadgeText": "@lb_badge_text/Text"}}, children=[
        node("lb_text", "Number", stretch(), text("00", 64, WHITE)),
        # The level's goals still to claim.
        node("lb_badge", "Badge", rect((0, 1), (14, -14), (56, 56), pivot=(0.5, 0.5)), image(RED, sprite="ui/button"),
             active=False, children=[node("lb_badge_text", "Count", stretch(), text("0", 34, WHITE))])])
    return {"address": "Level_Button", "object": o}


def templates():
    return {"templates": [message_box("Message_Box", ACCENT, "mb"), message_box("Rating_Message_Box", GOLD, "rate"),
                          goal_popup(), offer_popup(), level_button(), supply_item(),
                          {"address": "PopUpHost", "object": popup_host()}],
            "assets": [{"address": "EasyBuilder", "type": "EasyBuilder", "fields": {
                "targetStore": 0, "bundleCode": "1.0.0", "versionCode": 1,
                "MyketPublisherUrl": "", "BazaarPublisherUrl": ""}}]}


# ---------------------------------------------------------------------------------------------
# The pop-up host: panels, blocker, toast; it sits above every other canvas.

VIP_GOLD = [0.5, 0.3, 0.05, 1]  # the header's VIP badge


def vip_banner():
    """The VIP subscription: what it gives, for how long, the first one's gift and its price."""
    perks = ["۲۰ درصد پاداش بیشتر در ماموریت‌ها", "انرژی ۲۰ درصد سریع‌تر پر می‌شود",
             "جایگاه‌های ویژه‌ی کارت باز می‌شوند", "انرژی همین حالا پر می‌شود"]
    rows = [node(None, f"Perk{i + 1}", rect((0.5, 1), (0, -300 - 100 * i), (780, 84), pivot=(0.5, 1)),
                 image(PANEL_LIGHT, sprite="ui/panel"), children=[
        node(None, "Dot", rect((1, 0.5), (-24, 0), (36, 36), pivot=(1, 0.5)), image(GOLD, sprite="ui/button")),
        node(None, "Text", rect((1, 0.5), (-80, 0), (680, 76), pivot=(1, 0.5)), text(perk, 38, WHITE, MIDDLE_RIGHT))])
            for i, perk in enumerate(perks)]
    box = node("vip_box", "Box", rect((0.5, 0.5), (0, 0), (900, 1100)), image(OPAQUE, raycast=True, sprite="ui/panel"), children=[
        node(None, "Title", rect((0.5, 1), (0, -40), (700, 110), pivot=(0.5, 1)), text("اشتراک ویژه", 72, GOLD, MIDDLE_RIGHT)),
        node(None, "PeriodLabel", rect((1, 1), (-60, -170), (360, 80), pivot=(1, 1)), text("مدت اشتراک", 44, DIM_TEXT, MIDDLE_RIGHT)),
        node("vip_period", "Period", rect((0, 1), (60, -170), (360, 80), pivot=(0, 1)), text("", 52, GOLD, MIDDLE_LEFT)),
        *rows,
        node("vip_gift", "Gift", rect((0.5, 1), (0, -720), (780, 84), pivot=(0.5, 1)), image(VIP_GOLD, sprite="ui/panel"),
             children=[node(None, "Text", stretch(16), text("هدیه‌ی اولین اشتراک: یک جعبه‌ی طلایی", 38, GOLD))]),
        node("vip_state", "State", rect((0.5, 1), (0, -820), (780, 70), pivot=(0.5, 1)), text("", 40, ACCENT)),
        button("vip_buy", "BuyButton", rect((0.5, 0), (0, 60), (600, 150)), "", color=GREEN, size=58),
        button("vip_close", "CloseButton", rect((0, 1), (16, -16), (100, 100), pivot=(0, 1)), "×", color=RED, size=64),
    ])
    return node("vip_banner", "VIPBanner", stretch(),
                {"type": "DialogBase", "fields": {"CloseButton": "@vip_close/Button", "shouldDestroy": False}},
                {"type": "VIPBanner", "fields": {"PeriodText": "@vip_period/Text", "StateText": "@vip_state/Text",
                                                 "GiftRow": "@vip_gift", "BuyButton": "@vip_buy/Button"}},
                active=False, children=[box])


def popup_host():
    toast = node("toast", "Toast", rect((0.5, 0), (0, 330), (900, 120)), image([0, 0, 0, 0.8], sprite="ui/panel"),
                 {"type": "CanvasGroup", "fields": {"blocksRaycasts": False}}, active=False, children=[
        node("toast_text", "Text", stretch(20), text("", 46, WHITE))])
    host = {"id": "popups", "name": "PopUpHost", "components": [
        {"type": "Canvas", "fields": {"renderMode": 0, "sortingOrder": 100}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [1080, 1920], "screenMatchMode": 1}},
        {"type": "RectTransform"},
        {"type": "PopUpManager", "fields": {
            "PanelsParent": "@popup_panels", "PanelsClickBlocker": "@popup_blocker",
            "MessagePanelPrefab": "$Message_Box", "FloatMessage": "@toast_text/Text",
            "GoalCompletePopup": "$Goal_Popup", "OfferPopupPrefab": "$Offer_Popup", "Sfx": sound("Ui_Popup"),
            "VIPBanner": "@vip_banner"}},
    ], "children": [
        node("popup_blocker", "PanelsClickBlocker", stretch(), image(DIM, raycast=True), active=False),
        node("popup_panels", "Panels", stretch(), children=[vip_banner()]),
        toast,
    ]}
    return host


# ---------------------------------------------------------------------------------------------
def startup_scene():
    page = canvas("loading", "LoadingCanvas", 0, [
        node(None, "Background", stretch(), image([0.04, 0.06, 0.08, 1])),
        node(None, "Title", rect((0.5, 0.5), (0, 420), (1000, 200)), text("اورهاوک", 140, ACCENT)),
        node(None, "Subtitle", rect((0.5, 0.5), (0, 260), (1000, 90)), text("پهپاد آماده پرواز است", 52, WHITE)),
        node("loading_bar", "ProgressBar", rect((0.5, 0), (0, 420), (860, 50)), image(PANEL_LIGHT),
             {"type": "Slider", "fields": {"fillRect": "@loading_fill/RectTransform", "direction": 1,
                                           "interactable": False, "value": 0}}, children=[
            node("loading_fill", "Fill", stretch(), image(GREEN))]),
        node("loading_percent", "Percent", rect((0.5, 0), (0, 520), (400, 90)), text("0%", 56, WHITE)),
        node("loading_version", "Version", rect((0, 0), (40, 40), (400, 60), pivot=(0, 0)),
             text("", 34, [1, 1, 1, 0.5], MIDDLE_LEFT)),
    ], active=True)
    loader = {"name": "InitialPageLoader", "components": [{"type": "InitialPageLoader", "fields": {
        "SO": "$EasyBuilder", "progressBar": "@loading_bar/Slider", "percentText": "@loading_percent/Text",
        "versionText": "@loading_version/Text", "url": "", "sceneName": "MainMenu"}}]}
    return {"scene": "Startup", "objects": [
        {"name": "LevelDataSingleton", "components": [{"type": "LevelDataSingleton"}]},
        # The scene watcher: created here, so start-up, the menu, the loader and level 1 are the
        # first three scene changes and the first-launch period ends back in the menu.
        {"name": "Globals", "components": [{"type": "Globals"}]},
        {"name": "GiveUsStar", "components": [{"type": "GiveUsStar", "fields": {
            "messagePanel": "$Rating_Message_Box", "SO": "$EasyBuilder", "packageName": "com.overhawk.game"}}]},
        {"name": "VibrateManager", "components": [{"type": "VibrateManager"}]},
        {"name": "SettingManager", "components": [{"type": "SettingManager"}]},
        popup_host(),
        page,
        loader,
    ]}


# ---------------------------------------------------------------------------------------------
def header():
    def counter(uid, name, x, color, extra=()):
        return node(f"hdr_{uid}", name, rect((1, 0.5), (x, 0), (300, 100), pivot=(1, 0.5)), image(BAR, sprite="ui/panel"),
                    *extra, children=[
            node(f"hdr_{uid}_icon", "Icon", rect((1, 0.5), (-14, 0), (70, 70), pivot=(1, 0.5)),
                 image(color, sprite=money_sprite(color))),
            node(f"hdr_{uid}_text", "Value", rect((0, 0.5), (20, 0), (190, 90), pivot=(0, 0.5)), text("0", 48, WHITE, MIDDLE_LEFT)),
        ])
    energy_button = [{"type": "Button", "fields": {"onClick": [call("header", "Header", "ShowPurchaseEnergyPopUp")]}}]
    bar = node("header", "Header", rect((0.5, 1), (0, 0), (0, 160), pivot=(0.5, 1), amax=(0.5, 1)),
               {"type": "Header", "fields": {
                   "GoldText": "@hdr_gold_text/Text", "CashText": "@hdr_cash_text/Text",
                   "EnergyText": "@hdr_energy_text/Text", "VIPTimerText": "@hdr_vip_text/Text",
                   "GoldImage": "@hdr_gold_icon/Image", "CashImage": "@hdr_cash_icon/Image",
                   "EnergyImage": "@hdr_energy_icon/Image"}}, children=[
        node(None, "Back", rect((0, 0), (0, 0), (0, 0), amax=(1, 1)), image(TAB_BAR)),
        counter("gold", "Gold", -30, GOLD),
        counter("cash", "Cash", -350, CASH),
        node("hdr_energy", "Energy", rect((1, 0.5), (-670, 0), (300, 100), pivot=(1, 0.5)), image(BAR, raycast=True, sprite="ui/panel"),
             *energy_button, children=[
            node("hdr_energy_icon", "Icon", rect((1, 0.5), (-14, 0), (70, 70), pivot=(1, 0.5)), image(ENERGY, sprite="ui/energy_bolt")),
            # The counter is a button: more energy.
            node(None, "More", rect((1, 0.5), (-70, -22), (34, 34), pivot=(1, 0.5)), image(ENERGY, sprite="ui/circle"),
                 children=[node(None, "Label", stretch(), text("+", 30, [0, 0, 0, 0.85]))]),
            node("hdr_energy_text", "Value", rect((0, 0.5), (20, 0), (190, 90), pivot=(0, 0.5)), text("", 48, WHITE, MIDDLE_LEFT)),
        ]),
        node("hdr_vip", "VIP", rect((0, 0.5), (20, 0), (170, 100), pivot=(0, 0.5)), image([0.5, 0.3, 0.05, 1], sprite="ui/panel"),
             active=False, children=[
            node("hdr_vip_text", "Timer", stretch(8), text("", 32, GOLD))]),
    ])
    bar["components"][0] = rect((0, 1), (0, 0), (0, 160), pivot=(0.5, 1), amax=(1, 1))
    return bar


def page(uid, name, title, children, close=True, extra=()):
    """A main page: it opens over the home page and closes with its own button."""
    kids = [node(None, "Back", stretch(), image([0.05, 0.07, 0.1, 1], raycast=True)),
            node(None, "Title", rect((1, 1), (-50, -200), (900, 110), pivot=(1, 1)), text(title, 72, ACCENT, MIDDLE_RIGHT))]
    if close:
        kids.append(button(f"{uid}_close", "CloseButton", rect((0, 1), (30, -190), (110, 110), pivot=(0, 1)), "×",
                           color=RED, size=70))
    dialog = {"type": "DialogBase", "fields": {"CloseButton": f"@{uid}_close/Button", "shouldDestroy": False}}
    return node(uid, name, stretch(), dialog, *extra, children=kids + list(children), active=False)


GOAL_ROW_TOP = (-1255, -1365, -1475)  # from the page's top; rows are 100 high


def fitted(t, smallest):
    """A wrapped text that shrinks down to `smallest` rather than spill out of its row."""
    t["fields"].update({"resizeTextForBestFit": True, "resizeTextMinSize": smallest,
                        "resizeTextMaxSize": t["fields"]["fontSize"], "verticalOverflow": 0})
    return t


def goal_row(uid, top):
    """One goal: its line at the right, the progress bar and percentage, or the claim button."""
    return node(uid, "Goal", rect((0.5, 1), (0, top), (960, 100), pivot=(0.5, 1)), image(PANEL, sprite="ui/panel"),
                {"type": "CanvasGroup"}, {"type": "GoalUI", "fields": {
                    "DescriptionText": f"@{uid}_text/Text", "ProgressBar": f"@{uid}_bar/Slider",
                    "PercentText": f"@{uid}_percent/Text", "RewardButton": f"@{uid}_claim/Button",
                    "Content": f"@{uid}_content", "Empty": f"@{uid}_empty"}}, children=[
        node(f"{uid}_content", "Content", stretch(), children=[
            # A goal of two lines stays inside its row.
            node(f"{uid}_text", "Description", rect((1, 0.5), (-24, 0), (640, 90), pivot=(1, 0.5)),
                 fitted(text("", 36, WHITE, MIDDLE_RIGHT, wrap=True), 24)),
            node(f"{uid}_bar", "Progress", rect((0, 0.5), (24, -18), (240, 26), pivot=(0, 0.5)), image(PANEL_LIGHT),
                 {"type": "Slider", "fields": {"fillRect": f"@{uid}_bar_fill/RectTransform", "direction": 1,
                                               "interactable": False}}, children=[
                node(f"{uid}_bar_fill", "Fill", stretch(), image(GREEN))]),
            node(f"{uid}_percent", "Percent", rect((0, 0.5), (24, 22), (240, 44), pivot=(0, 0.5)), text("0%", 34, ACCENT)),
            button(f"{uid}_claim", "ClaimButton", rect((0, 0.5), (24, 0), (240, 80), pivot=(0, 0.5)), "۲۵ طلا",
                   color=GREEN, size=40),
        ]),
        node(f"{uid}_empty", "Empty", stretch(), active=False, children=[
            node(None, "Text", stretch(10), text("به زودی...", 38, DIM_TEXT))]),
    ])


def goals_panel():
    """The level's goals under its buttons: three rows, the badge and summary, the final reward."""
    rows = [left_column(goal_row(f"goal{i}", top), -380 - 110 * i) for i, top in enumerate(GOAL_ROW_TOP)]
    final = node("goal_final", "FinalReward", rect((0, 1), (60, -760), (420, 80), pivot=(0, 1)), children=[
        node("goal_final_bar", "Progress", rect((0, 0.5), (0, -14), (300, 24), pivot=(0, 0.5)), image(PANEL_LIGHT),
             {"type": "Slider", "fields": {"fillRect": "@goal_final_fill/RectTransform", "direction": 1,
                                           "interactable": False}}, children=[
            node("goal_final_fill", "Fill", stretch(), image(GOLD))]),
        node("goal_final_text", "Percent", rect((0, 0.5), (0, 22), (300, 40), pivot=(0, 0.5)), text("0%", 32, GOLD, MIDDLE_LEFT)),
        button("goal_final_claim", "ClaimButton", rect((0, 0.5), (0, 0), (300, 76), pivot=(0, 0.5)), "جعبه تدارکات",
               color=GREEN, size=36),
        node("goal_summary", "Summary", rect((1, 0.5), (0, 0), (110, 70), pivot=(1, 0.5)), text("10/0", 36, WHITE)),
        node("goal_done", "Completed", rect((1, 0.5), (0, 0), (110, 70), pivot=(1, 0.5)), active=False,
             children=[node(None, "Mark", stretch(), text("✓", 48, GREEN))]),
    ])
    landscape(final, (0, 1), (110, -730))
    blocker = node("goal_blocker", "Blocker", rect((0.5, 1), (0, -1255), (960, 320), pivot=(0.5, 1)),
                   image([0, 0, 0, 0.5], raycast=True), active=False)
    left_column(blocker, -380)
    manager = {"type": "UIGoalManager", "fields": {
        "goalUIs": [f"@goal{i}/GoalUI" for i in range(3)], "FinalRewardButton": "@goal_final_claim/Button",
        "FinalRewardBar": "@goal_final_bar/Slider", "FinalRewardText": "@goal_final_text/Text",
        "ClaimableBadge": "@goal_badge", "ClaimableText": "@goal_badge_text/Text", "SummaryText": "@goal_summary/Text",
        "CompletedMark": "@goal_done", "Blocker": "@goal_blocker", "FinalRewardDrop": "MissionFinalReward"}}
    return node("goals", "Goals", stretch(), manager, {"type": "CanvasGroup"}, children=[*rows, final, blocker])


def level_preview():
    """Where the goal rows are while the goals are closed: the enemy kinds of the level on show."""
    return node("mission_preview", "LevelPreview", rect((0.5, 1), (0, -1250), (960, 330), pivot=(0.5, 1)), children=[
        node(None, "Heading", rect((1, 1), (0, 0), (960, 50), pivot=(1, 1)), text("دشمنان این مرحله", 36, DIM_TEXT, MIDDLE_RIGHT)),
        node("mission_preview_tiles", "Tiles", rect((0, 1), (0, -55), (0, 280), pivot=(0.5, 1), amax=(1, 1))),
    ])


def mission_page(level_numbers=()):
    loader = {"type": "LevelPreviewLoader", "fields": {
        "LevelDatas": [f"$Level_{n}" for n in level_numbers], "PreviewParent": "@mission_preview_tiles"}}
    return page("page_mission", "MissionPage", "ماموریت‌ها", [
        node("mission_number", "LevelNumber", rect((1, 1), (-60, -340), (300, 160), pivot=(1, 1)), text("01", 130, WHITE, MIDDLE_RIGHT)),
        node("mission_name", "LevelName", rect((1, 1), (-60, -510), (960, 90), pivot=(1, 1)), text("", 48, WHITE, MIDDLE_RIGHT)),
        right_column(node("mission_progress", "Progress", rect((0.5, 1), (0, -650), (900, 40)), image(PANEL_LIGHT),
             {"type": "Slider", "fields": {"fillRect": "@mission_progress_fill/RectTransform", "direction": 1,
                                           "interactable": False}}, children=[
            node("mission_progress_fill", "Fill", stretch(), image(GREEN)),
            node("mission_progress_text", "ProgressText", rect((0, 1), (0, 10), (200, 60), pivot=(0, 0)),
                 text("0%", 44, ACCENT, MIDDLE_LEFT))]), -650),
        node(None, "LevelsLabel", rect((1, 1), (-60, -760), (900, 80), pivot=(1, 1)), text("مراحل باز شده", 46, WHITE, MIDDLE_RIGHT)),
        right_column(node("mission_levels", "Levels", rect((0.5, 1), (0, -860), (960, 390), pivot=(0.5, 1))), -860),
        left_column(level_preview(), -380, pivot=(0.5, 1)),
        goals_panel(),
        landscape(button("mission_goals", "GoalsButton", rect((0, 1), (30, -360), (300, 100), pivot=(0, 1)), "اهداف", size=44,
                         children=[
            # The goals to claim, counted on the button that opens them.
            node("goal_badge", "Badge", rect((1, 1), (0, 0), (56, 56), pivot=(0.5, 0.5)), image(RED, sprite="ui/button"),
                 active=False, children=[node("goal_badge_text", "Count", stretch(), text("0", 34, WHITE))])]),
                  (0, 0), (COLUMN, 480)),
        landscape(button("mission_start", "StartButton", rect((0.5, 0), (0, 250), (600, 150)), "شروع ماموریت", color=GREEN,
                         size=66, children=[
                             # Beside the button upright (the tab bar is right under it), under it lying down.
                             landscape(node(None, "Cost", rect((0, 0.5), (-20, 0), (200, 60), pivot=(1, 0.5)),
                                            text("۱ انرژی", 40, ENERGY)), (0.5, 0), (0, -40), (400, 50), (0.5, 0.5),
                                       font=36)]),
                  (0, 0), (COLUMN, 300)),
    ], extra=[{"type": "MissionPage", "fields": {
        "LevelButtonPrefab": "$Level_Button", "LevelButtonsParent": "@mission_levels",
        "LevelNumberText": "@mission_number/Text", "LevelNameText": "@mission_name/Text",
        "ProgressBar": "@mission_progress/Slider", "ProgressText": "@mission_progress_text/Text",
        "StartButton": "@mission_start/Button", "EnergySpendSfx": sound("Ui_Spend"),
        "GoalsPanel": "@goals/CanvasGroup", "PreviewPanel": "@mission_preview", "GoalsButton": "@mission_goals/Button",
        "selectionColor": [0.95, 0.7, 0.15, 1], "ShowSfx": sound("Ui_Click"), "HideSfx": sound("Ui_Click")}}, loader])


def toggle(uid, label, y):
    return node(f"{uid}_row", label, rect((0.5, 1), (0, y), (940, 100)), children=[
        node(None, "Label", rect((1, 0.5), (0, 0), (600, 90), pivot=(1, 0.5)), text(label, 46, WHITE, MIDDLE_RIGHT)),
        node(uid, "Toggle", rect((0, 0.5), (0, 0), (150, 80), pivot=(0, 0.5)), image(PANEL_LIGHT, raycast=True, sprite="ui/button"),
             {"type": "Toggle", "fields": {"graphic": f"@{uid}_check/Image", "isOn": True}}, children=[
            node(f"{uid}_check", "Check", stretch(10), image(GREEN))]),
    ])


def dropdown(uid, label, y, options):
    return node(f"{uid}_row", label, rect((0.5, 1), (0, y), (940, 100)), children=[
        node(None, "Label", rect((1, 0.5), (0, 0), (500, 90), pivot=(1, 0.5)), text(label, 46, WHITE, MIDDLE_RIGHT)),
        node(uid, "Dropdown", rect((0, 0.5), (0, 0), (400, 90), pivot=(0, 0.5)), image(PANEL_LIGHT, raycast=True, sprite="ui/button"),
             {"type": "Dropdown", "fields": {"options": [{"text": o} for o in options], "captionText": f"@{uid}_caption/Text",
                                             "itemHeight": 90, "itemFontSize": 42}}, children=[
            node(f"{uid}_caption", "Caption", stretch(10), text(options[0], 42, WHITE))]),
    ])


def settings_page():
    rows = [
        dropdown("set_quality", "کیفیت تصویر", -340, ["پایین", "متوسط", "بالا", "خیلی بالا"]),
        dropdown("set_vibration", "لرزش", -460, ["خاموش", "کم", "روشن"]),
        node("set_sens_row", "Sensitivity", rect((0.5, 1), (0, -580), (940, 100)), children=[
            node(None, "Label", rect((1, 0.5), (0, 0), (400, 90), pivot=(1, 0.5)), text("حساسیت نشانه‌گیری", 46, WHITE, MIDDLE_RIGHT)),
            node("set_sens", "Slider", rect((0, 0.5), (0, 0), (500, 50), pivot=(0, 0.5)), image(PANEL_LIGHT, raycast=True),
                 {"type": "Slider", "fields": {"fillRect": "@set_sens_fill/RectTransform", "direction": 0,
                                               "minValue": 0.1, "maxValue": 1, "value": 0.5}}, children=[
                node("set_sens_fill", "Fill", stretch(), image(ACCENT))]),
        ]),
        toggle("set_menu_music", "موسیقی منو", -700),
        toggle("set_mission_music", "موسیقی ماموریت", -820),
        toggle("set_sfx", "صداها", -940),
        toggle("set_invert_x", "معکوس کردن محور افقی", -1060),
        toggle("set_invert_y", "معکوس کردن محور عمودی", -1180),
        toggle("set_pinch", "زوم با دو انگشت", -1300),
        node(None, "PlayerIdRow", rect((0.5, 1), (0, -1420), (940, 80)), children=[
            node(None, "Label", rect((1, 0.5), (0, 0), (500, 70), pivot=(1, 0.5)), text("شناسه بازیکن", 40, WHITE, MIDDLE_RIGHT)),
            node("set_player_id", "PlayerId", rect((0, 0.5), (0, 0), (400, 70), pivot=(0, 0.5)), text("0", 40, ACCENT, MIDDLE_LEFT))]),
    ]
    # Landscape: the first five rows in the right column, the rest beside them.
    for i, row in enumerate(rows):
        y = row["components"][0]["fields"]["anchoredPosition"][1]
        right_column(row, y - 40) if i < 5 else left_column(row, y + 560)
    ui = {"type": "SettingManagerUi", "fields": {
        "QualityDropdown": "@set_quality/Dropdown", "Vibration": "@set_vibration/Dropdown", "Sensitivity": "@set_sens/Slider",
        "MenuMusic": "@set_menu_music/Toggle", "MissionMusic": "@set_mission_music/Toggle", "SFX": "@set_sfx/Toggle",
        "InvertX": "@set_invert_x/Toggle", "InvertY": "@set_invert_y/Toggle", "PinchToZoom": "@set_pinch/Toggle",
        "PlayerIdText": "@set_player_id/Text"}}
    return page("page_settings", "SettingsPage", "تنظیمات", rows, extra=[ui])


WEAPON_ROW_Y = (330, 0, -330)  # the gun on top, then the rockets and the missiles


def weapon_slot(uid, kind, name, y):
    """One weapon's widget: its name and level at the right; figures and the upgrade button when
    owned, the lock and the unlock price when not."""
    def figure(fid, label, x):
        return node(None, label, rect((1, 0.5), (x, -20), (230, 150), pivot=(1, 0.5)), children=[
            node(None, "Label", rect((0.5, 1), (0, 0), (230, 50), pivot=(0.5, 1)), text(label, 34, DIM_TEXT)),
            node(f"{uid}_{fid}", "Value", rect((0.5, 0.5), (0, -5), (230, 60)), text("0", 50, WHITE)),
            node(f"{uid}_{fid}_step", "Step", rect((0.5, 0), (0, 0), (230, 44), pivot=(0.5, 0)), text("", 34, GREEN))])
    unlocked = node(f"{uid}_unlocked", "Unlocked", stretch(), active=False, children=[
        figure("damage", "قدرت", -260),
        figure("ammo", "مهمات", -500),
        button(f"{uid}_upgrade", f"{name}_Upgrade", rect((0, 0.5), (30, 0), (250, 200), pivot=(0, 0.5)), "ارتقا",
               color=GREEN, size=50, children=[
            node(f"{uid}_upgrade_cost", "Cost", rect((0.5, 0), (0, 16), (230, 56), pivot=(0.5, 0)), text("0", 42, PRICE))]),
    ])
    locked = node(f"{uid}_locked", "Locked", stretch(), active=False, children=[
        node(None, "Lock", rect((1, 0.5), (-260, 0), (420, 120), pivot=(1, 0.5)), text("قفل", 56, DIM_TEXT, MIDDLE_RIGHT)),
        button(f"{uid}_unlock", f"{name}_Unlock", rect((0, 0.5), (30, 0), (250, 200), pivot=(0, 0.5)), "خرید",
               color=ACCENT, size=50, children=[
            node(f"{uid}_price", "Price", rect((0.5, 0), (0, 16), (230, 56), pivot=(0.5, 0)), text("0", 42, PRICE))]),
    ])
    fields = {"equipmentType": kind, "levelText": f"@{uid}_level/Text", "damageText": f"@{uid}_damage/Text",
              "ammoText": f"@{uid}_ammo/Text", "upgradeCostText": f"@{uid}_upgrade_cost/Text",
              "purchaseCostText": f"@{uid}_price/Text", "DamageUpgradePerLevelText": f"@{uid}_damage_step/Text",
              "AmmoUpgradePerLevelText": f"@{uid}_ammo_step/Text", "lockedMode": f"@{uid}_locked",
              "unlockedMode": f"@{uid}_unlocked", "UpgradeButton": f"@{uid}_upgrade/Button",
              "UnlockButton": f"@{uid}_unlock/Button"}
    return node(uid, name, rect((0.5, 0.5), (0, y), (1000, 300)), image(PANEL, sprite="ui/panel"),
                {"type": "WeaponSlot", "fields": fields}, children=[
        node(None, "Name", rect((1, 1), (-30, -20), (240, 80), pivot=(1, 1)), text(name_fa(kind), 50, ACCENT, MIDDLE_RIGHT)),
        # The weapon itself between its name and its level: a picture of its model when the
        # window could draw one.
        node(None, "Picture", rect((1, 0.5), (-30, -5), (240, 100), pivot=(1, 0.5)),
             image(WHITE, sprite="icons/weapons/" + ("Gun", "Hydra70", "HellFire")[kind], preserveAspect=True)),
        node(None, "LevelLabel", rect((1, 0), (-30, 30), (240, 60), pivot=(1, 0)), text("سطح", 36, DIM_TEXT, MIDDLE_RIGHT)),
        node(f"{uid}_level", "Level", rect((1, 0), (-150, 30), (120, 60), pivot=(1, 0)), text("0", 50, WHITE, MIDDLE_RIGHT)),
        unlocked, locked])


def name_fa(kind):
    return ("مسلسل", "هایدرا ۷۰", "هلفایر")[kind]


DIM_TEXT = [0.75, 0.8, 0.85, 1]
SUPPORT_CHAT_URL = "https://overhawk.example/support"  # the support chat; each build sets its own
PRICE = [0.05, 0.08, 0.1, 1]  # dark figures on the bright buttons


def home_page():
    slots = [weapon_slot("ws_gun", 0, "GunSlot", WEAPON_ROW_Y[0]), weapon_slot("ws_hydra", 1, "HydraSlot", WEAPON_ROW_Y[1]),
             weapon_slot("ws_hellfire", 2, "HellfireSlot", WEAPON_ROW_Y[2])]
    # Landscape: the gun and the rockets at the right, the missiles and the next mission beside them.
    for slot, (edge, y) in zip(slots, ((1, 120), (1, -260), (0, 120))):
        landscape(slot, (edge, 0.5), ((-COLUMN if edge else COLUMN), y))
    page = {"type": "WeaponPage", "fields": {
        "weaponSlots": ["@ws_gun/WeaponSlot", "@ws_hydra/WeaponSlot", "@ws_hellfire/WeaponSlot"],
        "NewWeaponUnlocked": sound("Ui_Collect_Cash"), "WeaponUpgrade1": sound("Ui_Spend"),
        "WeaponUpgrade2": sound("Ui_Click"), "RateUsButton": "@home_rate/Button", "SupportButton": "@home_help/Button",
        "supportChatUrl": SUPPORT_CHAT_URL}}
    return node("page_weapons", "WeaponPage", stretch(), page, active=False, children=[
        node(None, "Title", rect((1, 1), (-50, -200), (900, 110), pivot=(1, 1)), text("آشیانه پهپاد", 72, ACCENT, MIDDLE_RIGHT)),
        *slots,
        button("home_cards", "CardsButton", rect((0, 1), (30, -200), (300, 110), pivot=(0, 1)), "کارت‌ها", color=ACCENT,
               size=48, calls=[call("page_cards", "BuffPage", "Open")]),
        button("home_support", "SupportCardsButton", rect((0, 1), (345, -200), (240, 110), pivot=(0, 1)), "پشتیبانی",
               color=ACCENT, size=44, calls=[call("page_support", "SupportPage", "Open")]),
        landscape(button("home_play", "PlayButton", rect((0.5, 0), (0, 330), (620, 170)), "ماموریت بعدی", color=GREEN,
                         size=70, calls=[call("tab_mission", "Button", "Press")]), (0, 0.5), (COLUMN, -260)),
        daily_missions_button(),
        # Beside the play button: rating the game and the support chat.
        button("home_rate", "RateUsButton", rect((1, 0), (-30, 335), (180, 80), pivot=(1, 0)), "امتیاز بده", color=BUTTON, size=30),
        button("home_help", "SupportChatButton", rect((1, 0), (-30, 245), (180, 80), pivot=(1, 0)), "تماس با ما", color=BUTTON,
               size=30),
    ])


# The weapons' card page: a tab per weapon, its four slots in a row (right to left), the inventory
# as a two-column grid of ten (the gun has the most buff cards, ten), the preview of the pressed
# card at the bottom.
CARD_SLOT_X = tuple(-30 - 255 * i for i in range(4))
CARD_INVENTORY = 10


def card_picture(uid, rt):
    """A card's picture: the model its card names, drawn at start-up (hidden until a card is shown)."""
    return node(uid, "Picture", rt, image(WHITE, sprite="", preserveAspect=True), active=False)


def card_slot(i, x, prefix="cs", width=240):
    uid = f"{prefix}_{i}"
    slot = button(uid, f"CardSlot{i}", rect((1, 1), (x, -440), (width, 180), pivot=(1, 1)), "قفل", size=30,
                  extra=[{"type": "PlayerCardSlotUI", "fields": {
                      "Id": i, "StateText": f"@{uid}_label/Text", "Background": f"@{uid}/Image", "Button": f"@{uid}/Button",
                      "Picture": f"@{uid}_picture/Image", "RemoveCard": sound("Ui_Back")}}],
                  children=[card_picture(f"{uid}_picture", rect((0.5, 1), (0, -6), (120, 120), pivot=(0.5, 1)))])
    # A lock text runs to several lines inside the slot.
    label = slot["children"][0]
    label["components"][0] = stretch(12)
    label["components"][1] = text("قفل", 24, WHITE, wrap=True)
    # Landscape: wider slots with larger texts.
    landscape(slot, (1, 1), (-30 - 315 * i, -440), (300, 210))
    landscape(label, font=30)
    landscape(slot["children"][1], (0.5, 1), (0, -8), (150, 150), pivot=(0.5, 1))
    return slot


def card_item(i, prefix="ci", top=-740):
    uid = f"{prefix}_{i}"
    x = -30 if i % 2 == 0 else -540
    y = top - 100 * (i // 2)
    return landscape(button(uid, f"Card{i}", rect((1, 1), (x, y), (480, 90), pivot=(1, 1)), "", color=PANEL_LIGHT, size=32,
                  extra=[{"type": "UnlockedCardSlotUI", "fields": {
                      "NameText": f"@{uid}_label/Text", "LevelText": f"@{uid}_level/Text", "Button": f"@{uid}/Button",
                      "Picture": f"@{uid}_picture/Image", "EquipCard": sound("Card_Appear")}}],
                  children=[node(f"{uid}_level", "Level", rect((0, 0.5), (16, 0), (150, 80), pivot=(0, 0.5)),
                                 text("", 30, ACCENT, MIDDLE_LEFT)),
                            card_picture(f"{uid}_picture", rect((1, 0.5), (-6, 0), (84, 84), pivot=(1, 0.5)))]),
                     (1, 1), (x, y - 30))


def card_preview(uid="card_preview", cp="cp"):
    def row(uid, y, topic_id, value_id):
        return node(uid, "Row", rect((0.5, 1), (0, y), (960, 70), pivot=(0.5, 1)), children=[
            node(topic_id, "Topic", rect((1, 0.5), (-30, 0), (560, 70), pivot=(1, 0.5)), text("", 36, DIM_TEXT, MIDDLE_RIGHT)),
            node(value_id, "Value", rect((0, 0.5), (330, 0), (300, 70), pivot=(0, 0.5)), text("", 44, GREEN, MIDDLE_LEFT))])
    return left_column(node(uid, "Preview", rect((0.5, 0), (0, 160), (1020, 520), pivot=(0.5, 0)),
                image(PANEL, raycast=True, sprite="ui/panel"), {"type": "Preview", "fields": {
                    "NameText": f"@{cp}_name/Text", "LevelText": f"@{cp}_level/Text", "RarityText": f"@{cp}_rarity/Text",
                    "Topic1Text": f"@{cp}_topic1/Text", "Value1Text": f"@{cp}_value1/Text", "Topic2Text": f"@{cp}_topic2/Text",
                    "Value2Text": f"@{cp}_value2/Text", "DescriptionText": f"@{cp}_description/Text",
                    "ButtonText": f"@{cp}_action_label/Text", "SecondRow": f"@{cp}_row2", "ActionButton": f"@{cp}_action/Button",
                    "Picture": f"@{cp}_picture/Image"}},
                active=False, children=[
        card_picture(f"{cp}_picture", rect((0, 1), (40, -135), (150, 150), pivot=(0, 1))),
        node(f"{cp}_name", "Name", rect((1, 1), (-30, -20), (640, 80), pivot=(1, 1)), text("", 52, ACCENT, MIDDLE_RIGHT)),
        node(f"{cp}_rarity", "Rarity", rect((0, 1), (30, -20), (300, 60), pivot=(0, 1)), text("", 36, WHITE, MIDDLE_LEFT)),
        node(f"{cp}_level", "Level", rect((0, 1), (30, -80), (300, 50), pivot=(0, 1)), text("", 36, DIM_TEXT, MIDDLE_LEFT)),
        row(f"{cp}_row1", -140, f"{cp}_topic1", f"{cp}_value1"),
        row(f"{cp}_row2", -215, f"{cp}_topic2", f"{cp}_value2"),
        node(f"{cp}_description", "Description", rect((0.5, 1), (0, -295), (960, 80), pivot=(0.5, 1)),
             text("", 32, WHITE, MIDDLE_RIGHT, wrap=True)),
        button(f"{cp}_action", "ActionButton", rect((0.5, 0), (0, 24), (460, 110), pivot=(0.5, 0)), "", color=GREEN, size=48),
    ]), -330, pivot=(0.5, 1))


def card_page():
    slots = [card_slot(i, x) for i, x in enumerate(CARD_SLOT_X)]
    items = [card_item(i) for i in range(CARD_INVENTORY)]
    buff = {"type": "BuffPage", "fields": {
        "equipmentType": 0, "cardSlots": [f"@cs_{i}/PlayerCardSlotUI" for i in range(len(slots))],
        "inventory": [f"@ci_{i}/UnlockedCardSlotUI" for i in range(CARD_INVENTORY)], "preview": "@card_preview/Preview",
        "EmptyInventoryText": "@cards_none/Text", "weaponTabs": [f"@cw_{k}/Button" for k in range(3)]}}
    tabs = [button(f"cw_{k}", f"WeaponTab{k}", rect((1, 1), (-30 - 345 * k, -320), (330, 90), pivot=(1, 1)), name_fa(k), size=40)
            for k in range(3)]
    return page("page_cards", "BuffPage", "کارت‌ها", [
        *tabs,
        *slots,
        landscape(node(None, "InventoryLabel", rect((1, 1), (-50, -640), (900, 80), pivot=(1, 1)),
                       text("کارت‌های تو", 46, WHITE, MIDDLE_RIGHT)), (1, 1), (-50, -670)),
        *items,
        right_column(node("cards_none", "NoCards", rect((0.5, 1), (0, -740), (900, 200), pivot=(0.5, 1)),
                          text("هنوز کارتی برای این سلاح نداری. جعبه‌ی تدارکات باز کن.", 40, DIM_TEXT, MIDDLE_RIGHT,
                               wrap=True)), -770),
        card_preview(),
    ], extra=[buff])


# The drone's and the supports' card page, laid out like the weapons' one: five slots a kind (the
# last one VIP), and an inventory that scrolls by rows, since the drone has more cards (13) than
# the grid has places (10). The thin bar at the left tells where the rows on show are.
SUPPORT_KINDS = ((3, "پهپاد"), (4, "پشتیبانی"), (5, "سلاح ویژه"))
SUPPORT_SLOT_X = tuple(-30 - 205 * i for i in range(5))
INVENTORY_TOP = -730  # the scrolling area's top; its rows are 100 high


def support_page():
    slots = [card_slot(i, x, prefix="ss", width=190) for i, x in enumerate(SUPPORT_SLOT_X)]
    items = [card_item(i, prefix="si", top=-10) for i in range(CARD_INVENTORY)]
    rows = (CARD_INVENTORY + 1) // 2
    area = node("support_inventory", "Inventory", rect((1, 1), (0, INVENTORY_TOP), (1060, 100 * rows + 10), pivot=(1, 1)),
                image([0, 0, 0, 0], raycast=True), {"type": "InventoryScroll", "fields": {"rowHeight": 100}}, children=[
        *items,
        node("support_scroll", "ScrollBar", rect((0, 1), (10, -10), (14, 100 * rows - 10), pivot=(0, 1)), image(PANEL_LIGHT),
             active=False, children=[
            node("support_scroll_thumb", "Thumb", rect((0.5, 1), (0, 0), (14, 100), pivot=(0.5, 1)), image(ACCENT))]),
    ])
    fields = {
        "types": [k for k, _ in SUPPORT_KINDS], "equipmentType": SUPPORT_KINDS[0][0],
        "cardSlots": [f"@ss_{i}/PlayerCardSlotUI" for i in range(len(slots))],
        "inventory": [f"@si_{i}/UnlockedCardSlotUI" for i in range(CARD_INVENTORY)], "preview": "@support_preview/Preview",
        "EmptyInventoryText": "@support_none/Text", "weaponTabs": [f"@sw_{k}/Button" for k in range(len(SUPPORT_KINDS))],
        "ScrollTrack": "@support_scroll/RectTransform", "ScrollThumb": "@support_scroll_thumb/RectTransform"}
    tabs = [button(f"sw_{k}", f"KindTab{k}", rect((1, 1), (-30 - 345 * k, -320), (330, 90), pivot=(1, 1)), label, size=40)
            for k, (_, label) in enumerate(SUPPORT_KINDS)]
    return page("page_support", "SupportPage", "پشتیبانی", [
        *tabs,
        *slots,
        node(None, "InventoryLabel", rect((1, 1), (-50, -640), (900, 80), pivot=(1, 1)), text("کارت‌های تو", 46, WHITE, MIDDLE_RIGHT)),
        area,
        node("support_none", "NoCards", rect((0.5, 1), (0, -740), (900, 200), pivot=(0.5, 1)),
             text("هنوز کارتی از این نوع نداری. جعبه‌ی تدارکات باز کن.", 40, DIM_TEXT, MIDDLE_RIGHT, wrap=True)),
        card_preview("support_preview", "sp"),
    ], extra=[{"type": "SupportPage", "fields": fields}])


def tab_bar():
    tabs = [("tab_weapons", "Weapons", "سلاح‌ها", "page_weapons"), ("tab_mission", "Mission", "ماموریت", "page_mission"),
            ("tab_store", "Store", "فروشگاه", "page_store"), ("tab_daily", "Daily", "جوایز روزانه", "page_daily"),
            ("tab_settings", "Settings", "تنظیمات", "page_settings")]
    n = len(tabs)
    out = []
    for i, (uid, name, label, page_id) in enumerate(tabs):
        # Right to left across the bar's whole width.
        out.append(node(uid, name, rect((1 - (i + 1) / n, 0), (0, 0), (-8, 0), amax=(1 - i / n, 1)),
                        image([0.16, 0.2, 0.26, 1], raycast=True, sprite="ui/button"), {"type": "Button"},
                        {"type": "Tab", "fields": {"MMBImg": f"@{uid}/Image", "MMBTxt": f"@{uid}_label/Text",
                                                   "Contents": [f"@{page_id}"], "LockIcone": f"@{uid}_lock",
                                                   "isDefault": i == 0, "Group": 0, "TabEnterSFX": sound("Ui_Tab")}},
                        children=[node(f"{uid}_label", "Label", stretch(), text(label, 42, WHITE)),
                                  node(f"{uid}_lock", "Lock", rect((0, 1), (10, -10), (44, 44), pivot=(0, 1)),
                                       image([0.6, 0.15, 0.12, 1], sprite="ui/button"), active=False, children=[
                                      node(None, "Mark", stretch(), text("×", 36, WHITE))])]))
    return node("tabbar", "TabBar", rect((0, 0), (0, 0), (0, 150), pivot=(0.5, 0), amax=(1, 0)), image(TAB_BAR), children=out)


def energy_panel():
    return node("energy_panel", "PurchaseEnergyPanel", stretch(),
                {"type": "DialogBase", "fields": {"CloseButton": "@energy_close/Button"}},
                {"type": "PurchaseEnergyPanel", "fields": {"RefillButton": "@energy_buy/Button",
                                                           "VIPButton": "@energy_vip/Button"}}, active=False, children=[
        node(None, "Box", rect((0.5, 0.5), (0, 0), (900, 820)), image(OPAQUE, raycast=True, sprite="ui/panel"), children=[
            node(None, "Title", rect((0.5, 1), (0, -40), (800, 110), pivot=(0.5, 1)), text("انرژی", 72, ENERGY, MIDDLE_RIGHT)),
            node(None, "Text", rect((0.5, 1), (0, -170), (800, 200), pivot=(0.5, 1)),
                 text("هر ۱۵ دقیقه یک انرژی پر می‌شود. با ۹۹ طلا همین حالا انرژی را کامل کن.", 44, WHITE, MIDDLE_RIGHT, wrap=True)),
            button("energy_vip", "VIPButton", rect((0.5, 0), (0, 240), (520, 110)), "اشتراک ویژه: ۲۰٪ سریع‌تر",
                   color=VIP_GOLD, size=40),
            button("energy_buy", "RefillButton", rect((0.5, 0), (0, 70), (520, 140)), "۹۹ طلا", color=GREEN, size=60),
            button("energy_close", "CloseButton", rect((0, 1), (16, -16), (100, 100), pivot=(0, 1)), "×", color=RED, size=64),
        ])])


def guide_step(primary="", dialog="", fallback="", step_id="", once=False):
    return {"OneTimeOnly": once, "StepId": step_id, "PrimaryButton": primary, "FallbackButton": fallback,
            "Dialog": dialog, "JustShowPanel": False, "popupPanel": "", "WaitForStart": False, "StartDelayAmount": 0}


def guide_group(gid, steps, supply=False, upgrade=False, previous=True, main=""):
    return {"GroupId": gid, "OneTimeOnly": True, "BuySupplyCondition": supply, "UpgradeGunCondition": upgrade,
            "PerviousGroupsShouldBeSeen": previous, "MainButton": main, "Steps": steps}


# The menu's guides, in the order they must be seen. The gun upgrade comes before the supply drop:
# the supply guide waits for 50 gold unrecorded, and would otherwise hold the upgrade back.
MENU_GUIDES = [
    guide_group("start_the_first_level", [
        guide_step("Mission", "خوش اومدی خلبان! برای اولین ماموریت، صفحه‌ی ماموریت‌ها رو باز کن."),
        # A player who leaves the page (Escape, another tab) is led back to it.
        guide_step("StartButton", "مرحله‌ی ۱ انتخاب شده. با یک انرژی ماموریت رو شروع کن.", fallback="Mission"),
    ]),
    guide_group("upgrade_weapon", [
        guide_step("Weapons"),
        guide_step("GunSlot_Upgrade", "با پولی که گرفتی مسلسل رو ارتقا بده: قدرت و مهمات بیشتر.", fallback="Weapons"),
        guide_step(dialog="هر سطح مسلسل آسیب و مهمات بیشتری داره. در سطح‌های بالاتر جایگاه کارت هم باز می‌شه."),
    ], upgrade=True, main="GunSlot_Upgrade"),
    guide_group("buy_first_supply_drop", [
        guide_step("Store", "طلا جمع کردی! از فروشگاه اولین جعبه‌ی تدارکات رو بگیر."),
        guide_step("SupplyDropBronze_Buy1", "جعبه‌ی برنزی رو با ۵۰ طلا باز کن.", fallback="Store"),
    ], supply=True),
    guide_group("show_dialog_after_first_supply_opening", [
        guide_step(dialog="کارت‌های تازه رو در جایگاه‌های سلاح‌ها بذار تا در نبرد کمکت کنن."),
        # From the store the hand goes to the home tab first, where the cards button is.
        guide_step("CardsButton", "کارت‌ها رو اینجا ببین و مجهز کن.", fallback="Weapons"),
    ], previous=False),
]


def guide_hand(uid):
    """The guide's pointing hand: its fingertip is the placed point (the pivot) and the hand comes
    from above; turned over, it comes from below for targets high on the screen. A dark copy
    behind the accent one outlines it on any page."""
    return node(uid, "TutPointer", rect(size=(150, 150), pivot=(0.42, 0.04)), image(DIALOG, sprite="ui/hand"),
                active=False, children=[node(None, "Hand", rect(size=(130, 130)), image(ACCENT, sprite="ui/hand"))])


def onboarding():
    hand = guide_hand("tut_hand")
    # Opaque, so the page under it never shows through its text; portrait under the pages' title
    # band, ending above the mission page's level name; landscape in the top band between the home
    # page's cards button and the title.
    dialog = landscape(node("tut_dialog", "TutDialogPanel", rect((0.5, 1), (0, -330), (1000, 170), pivot=(0.5, 1)),
                            image(DIALOG, raycast=True, sprite="ui/panel"), active=False, children=[
        node(None, "Frame", stretch(), image(ACCENT, sprite="ui/frame")),
        landscape(node("tut_dialog_text", "Text", rect((1, 0.5), (-30, 0), (800, 150), pivot=(1, 0.5)),
                       text("", 42, WHITE, MIDDLE_RIGHT, wrap=True)), (1, 0.5), (-30, 0), (880, 140), font=38),
        button("tut_dialog_close", "CloseButton", rect((0, 0.5), (20, 0), (110, 110), pivot=(0, 0.5)), "×", color=RED,
               size=64, calls=[call("onboarding", "MenuOnboarding", "HideTutDialogPanel")]),
    ]), (0.5, 1), (-290, -170), (1100, 150))
    layer = node("onboarding", "Onboarding", stretch(), {"type": "MenuOnboarding", "fields": {
        "StepGroups": MENU_GUIDES, "TutPointer": "@tut_hand", "TutDialogPanel": "@tut_dialog",
        "TutDialogText": "@tut_dialog_text/Text", "TutDialogSFX": sound("Ui_Popup")}}, children=[dialog, hand])
    return layer


# The first battle's guide, started by the scene watcher when level 1 opens on a first launch:
# the start button, turning the view, the fire button, zoom. A shot counts as the fire button's
# press whatever fired it; the two texts about gestures end when the player closes them.
BATTLE_GUIDES = [
    guide_group("first_time_mission_entering", [
        guide_step("StartButton"),
        guide_step(dialog="برای چرخاندن دید، انگشت یا موشواره را روی صفحه بکش."),
        guide_step("GunButton", "دکمه‌ی شلیک را نگه دار تا مسلسل به سمت نشانه شلیک کند."),
        guide_step(dialog="برای بزرگ‌نمایی دو انگشت را از هم باز کن یا کلید V را بزن. از سرباز زخمی محافظت کن!"),
    ], previous=False),
]


def battle_guide():
    """The first battle's guide host: above the briefing (its first step points at the start
    button), under nothing the player must reach. The dialog sits low in the view, clear of the
    messages above the aim mark and of the buttons below the view."""
    hand = guide_hand("btut_hand")
    dialog = node("btut_dialog", "TutDialogPanel", rect((0.5, 0), (0, 430), (1000, 220), pivot=(0.5, 0)),
                  image(DIALOG, raycast=True, sprite="ui/panel"), active=False, children=[
        node(None, "Frame", stretch(), image(ACCENT, sprite="ui/frame")),
        node("btut_dialog_text", "Text", rect((1, 0.5), (-30, 0), (800, 200), pivot=(1, 0.5)),
             text("", 42, WHITE, MIDDLE_RIGHT, wrap=True)),
        button("btut_dialog_close", "CloseButton", rect((0, 0.5), (20, 0), (130, 130), pivot=(0, 0.5)), "×", color=RED,
               size=64, calls=[call("btut", "MenuOnboarding", "HideTutDialogPanel")]),
    ])
    guide = canvas("btut_canvas", "GuideCanvas", 35, [dialog, hand], active=True)
    guide["children"][0]["id"] = "btut"
    guide["children"][0]["components"].append({"type": "CanvasGroup"})
    guide["children"][0]["components"].append({"type": "MenuOnboarding", "fields": {
        "StepGroups": BATTLE_GUIDES, "TutPointer": "@btut_hand", "TutDialogPanel": "@btut_dialog",
        "TutDialogText": "@btut_dialog_text/Text", "TutDialogSFX": sound("Ui_Popup")}})
    return guide


CHEST = [0.78, 0.52, 0.22, 1]
ARROW = [0.32, 0.37, 0.44, 1]
DAILY_ROW_TOP = -360  # the first row's top, from the page's top; rows step down by 220


def daily_reward_row(i):
    """One day of the calendar: the day at the right, its picture and amount, what it says, and
    the claim button at the left; a bar at each end turns green on today's row."""
    uid = f"dr{i}"
    chest = i == 4  # the last row carries the chest
    # Landscape: three days at the right, two beside them.
    place = right_column if i < 3 else left_column
    return place(node(uid, f"Day{i + 1}", rect((0.5, 1), (0, DAILY_ROW_TOP - 220 * i), (960, 200), pivot=(0.5, 1)),
                image(PANEL, sprite="ui/panel"),
                {"type": "DailyRewardItem", "fields": {
                    "DayText": f"@{uid}_day/Text", "AmountText": f"@{uid}_amount/Text",
                    "DetailText": f"@{uid}_detail/Text", "MainPicture": f"@{uid}_picture/Image",
                    "CoinPicture": f"@{uid}_coin/Image", "ClaimButton": f"@{uid}_claim/Button",
                    "Arrows": [f"@{uid}_arrow_r/Image", f"@{uid}_arrow_l/Image"]}}, children=[
        node(f"{uid}_arrow_r", "ArrowRight", rect((1, 0.5), (-6, 0), (16, 170), pivot=(1, 0.5)), image(ARROW)),
        node(f"{uid}_day", "Day", rect((1, 0.5), (-40, 0), (240, 80), pivot=(1, 0.5)), text("", 46, WHITE, MIDDLE_RIGHT)),
        node(f"{uid}_picture", "Picture", rect((1, 0.5), (-300, 0), (140, 140), pivot=(1, 0.5)),
             image(CHEST if chest else GOLD, sprite=CHEST_SPRITE if chest else "ui/coin_stack")),
        node(f"{uid}_coin", "Coin", rect((1, 0.5), (-470, 30), (50, 50), pivot=(1, 0.5)),
             image([0, 0, 0, 0] if chest else GOLD, sprite=COIN)),
        node(f"{uid}_amount", "Amount", rect((1, 0.5), (-530, 30), (200, 70), pivot=(1, 0.5)),
             text("", 46, WHITE, MIDDLE_RIGHT)),
        node(f"{uid}_detail", "Detail", rect((1, 0.5), (-470, -40), (260, 60), pivot=(1, 0.5)),
             text("", 38, WHITE, MIDDLE_RIGHT)),
        button(f"{uid}_claim", "ClaimButton", rect((0, 0.5), (40, 0), (220, 110), pivot=(0, 0.5)), "دریافت",
               color=GREEN, size=48),
        node(f"{uid}_arrow_l", "ArrowLeft", rect((0, 0.5), (6, 0), (16, 170), pivot=(0, 0.5)), image(ARROW)),
    ]), DAILY_ROW_TOP + 20 - 220 * (i % 3))


def daily_page():
    view = {"type": "DailyRewardView", "fields": {
        "Items": [f"@dr{i}/DailyRewardItem" for i in range(5)], "GoldColor": GOLD, "CashColor": CASH,
        "GoldPicture": "ui/coin_stack", "GoldCoinPicture": COIN, "CashPicture": "ui/banknote_stack",
        "CashCoinPicture": BANKNOTE,
        "DeActiveColor": [0.5, 0.53, 0.58, 1], "ShowSFX": sound("Ui_Popup")}}
    rows = node("daily_rewards", "DailyRewardView", stretch(), view, children=[daily_reward_row(i) for i in range(5)])
    return page("page_daily", "DailyPage", "جوایز روزانه", [rows])


STORE_DROPS = ["SupplyDropBronze", "SupplyDropSilver", "SupplyDropGold"]
STORE_DROP_NAMES = ["جعبه برنزی", "جعبه نقره‌ای", "جعبه طلایی"]
STORE_DROP_COLORS = [[0.72, 0.45, 0.25, 1], [0.7, 0.74, 0.8, 1], GOLD]
STORE_CELLS = 8  # the product cells, three to a row, the VIP cell last; the page hides the ones it does not fill


def store_drop(i):
    """A supply drop: its name and picture, and its two buy buttons (cards for gold)."""
    uid = f"sd{i}"
    x = 340 - 340 * i  # right to left
    return landscape(node(uid, STORE_DROPS[i], rect((0.5, 1), (x, -340), (320, 360), pivot=(0.5, 1)), image(PANEL, sprite="ui/panel"),
                {"type": "StoreSupplyDropItem", "fields": {
                    "DropName": STORE_DROPS[i], "NameText": f"@{uid}_name/Text",
                    "Button1": f"@{uid}_buy1/Button", "Button2": f"@{uid}_buy2/Button",
                    "InfoButton": f"@{uid}_info/Button"}}, children=[
        node(f"{uid}_name", "Name", rect((0.5, 1), (0, -14), (300, 60), pivot=(0.5, 1)),
             text(STORE_DROP_NAMES[i], 40, WHITE)),
        node(f"{uid}_picture", "Picture", rect((0.5, 1), (0, -84), (110, 90), pivot=(0.5, 1)),
             image(STORE_DROP_COLORS[i], sprite=CHEST_SPRITE)),
        # Named after their drop: the supply guide points at the bronze one's first button.
        button(f"{uid}_buy1", f"{STORE_DROPS[i]}_Buy1", rect((0.5, 0), (0, 100), (290, 76), pivot=(0.5, 0)), "",
               color=GREEN, size=32),
        button(f"{uid}_buy2", f"{STORE_DROPS[i]}_Buy2", rect((0.5, 0), (0, 14), (290, 76), pivot=(0.5, 0)), "",
               color=BUTTON, size=32),
        button(f"{uid}_info", "Info", rect((0, 1), (10, -10), (64, 64), pivot=(0, 1)), "?", color=PANEL_LIGHT, size=40),
    ]), (1, 1), (-COLUMN + x, -340))


def store_product(i):
    """A product: its name, what it gives, and its price on the buy button."""
    uid = f"sp{i}"
    x, top = 340 - 340 * (i % 3), -740 - 260 * (i // 3)
    # Landscape: the first row under the drops at the right, the others in the left column.
    spot = ((1, 1), (-COLUMN + x, -740)) if i < 3 else ((0, 1), (COLUMN + x, top + 660))
    return landscape(node(uid, f"Product{i + 1}", rect((0.5, 1), (x, top), (320, 240), pivot=(0.5, 1)), image(PANEL, sprite="ui/panel"),
                {"type": "StoreProductItem", "fields": {
                    "NameText": f"@{uid}_name/Text", "AmountText": f"@{uid}_amount/Text", "BuyButton": f"@{uid}_buy/Button",
                    "Picture": f"@{uid}_picture/Image"}},
                active=False, children=[
        node(f"{uid}_name", "Name", rect((0.5, 1), (0, -8), (300, 52), pivot=(0.5, 1)), text("", 38, ACCENT)),
        node(f"{uid}_picture", "Picture", rect((1, 1), (-18, -64), (70, 70), pivot=(1, 1)), image(GOLD, sprite="ui/coin_stack")),
        # Two lines at most, clear of the picture and the buy button.
        node(f"{uid}_amount", "Amount", rect((0, 1), (12, -60), (220, 80), pivot=(0, 1)), text("", 27, WHITE, wrap=True)),
        button(f"{uid}_buy", "BuyButton", rect((0.5, 0), (0, 14), (290, 84), pivot=(0.5, 0)), "", color=GREEN, size=36),
    ]), *spot)


def store_vip():
    """The subscription's place among the products: it opens the VIP banner, which sells it."""
    x, top = 340 - 340 * 2, -740 - 260 * 2
    return landscape(node("store_vip", "VIP", rect((0.5, 1), (x, top), (320, 240), pivot=(0.5, 1)),
                          image(VIP_GOLD, sprite="ui/panel"), children=[
        node(None, "Name", rect((0.5, 1), (0, -8), (300, 52), pivot=(0.5, 1)), text("اشتراک ویژه", 38, ACCENT)),
        node("store_vip_period", "Period", rect((0.5, 1), (0, -60), (300, 80), pivot=(0.5, 1)), text("", 30, GOLD)),
        button("store_vip_open", "OpenButton", rect((0.5, 0), (0, 14), (290, 84), pivot=(0.5, 0)), "مشاهده", color=GREEN,
               size=36),
    ]), (0, 1), (COLUMN + x, top + 660))


def store_special():
    """The running offer: its name, what it gives, its discount, the time left and its price."""
    def amount(uid, x, color):
        return [node(None, "Icon", rect((1, 0), (x, 20), (44, 44), pivot=(1, 0)), image(color, sprite=money_sprite(color))),
                node(uid, "Count", rect((1, 0), (x - 56, 14), (180, 56), pivot=(1, 0)), text("", 38, color, MIDDLE_RIGHT))]
    return landscape(node("store_special", "SpecialOffer", rect((0.5, 1), (0, -1515), (980, 250), pivot=(0.5, 1)),
                          image(PANEL_LIGHT, sprite="ui/panel"), {"type": "StoreSpecialItem", "fields": {
                              "NameText": "@store_special_name/Text", "DescriptionText": "@store_special_desc/Text",
                              "DiscountText": "@store_special_discount/Text", "GoldText": "@store_special_gold/Text",
                              "CashText": "@store_special_cash/Text", "TimeText": "@store_special_time/Text",
                              "BuyButton": "@store_special_buy/Button"}}, active=False, children=[
        node("store_special_name", "Name", rect((1, 1), (-24, -12), (560, 60), pivot=(1, 1)), text("", 42, GOLD, MIDDLE_RIGHT)),
        node("store_special_desc", "Description", rect((1, 1), (-24, -76), (560, 84), pivot=(1, 1)),
             text("", 28, WHITE, MIDDLE_RIGHT, wrap=True)),
        *amount("store_special_gold", -24, GOLD),
        *amount("store_special_cash", -300, CASH),
        node(None, "DiscountBadge", rect((0, 1), (24, -16), (200, 60), pivot=(0, 1)), image(RED, sprite="ui/button"), children=[
            node("store_special_discount", "Discount", stretch(), text("", 32, WHITE))]),
        node("store_special_time", "Time", rect((0, 1), (24, -86), (340, 50), pivot=(0, 1)), text("", 30, ACCENT, MIDDLE_LEFT)),
        button("store_special_buy", "BuyButton", rect((0, 0), (24, 16), (340, 84), pivot=(0, 0)), "", color=GREEN, size=36),
    ]), (1, 1), (-COLUMN, -1005))


DM_ROW_TOP = -380  # the first mission row's top, from the page's top; rows step down by 230


def daily_missions_button():
    """The home page's way to the daily missions, with the badge of completed, unclaimed ones."""
    view = {"type": "DailyMissionView", "fields": {
        "Panel": "@page_missions", "TitleText": "@dm_title/Text", "TimeText": "@dm_time/Text", "Clock": "@dm_clock",
        "Items": [f"@dm{i}/DailyMissionItem" for i in range(3)], "FinalPrize": "@dm_final/DailyMissionItem",
        "OpenButton": "@home_missions/Button", "DailyMission_obj": "@home_missions_badge",
        "Dailumission_text": "@home_missions_badge_text/Text", "ClaimSFX": sound("Ui_Collect_Gold")}}
    return button("home_missions", "DailyMissionsButton", rect((0, 1), (30, -330), (300, 110), pivot=(0, 1)),
                  "ماموریت‌ها", color=BUTTON, size=44, extra=[view], children=[
        node("home_missions_badge", "Badge", rect((1, 1), (10, 10), (56, 56), pivot=(1, 1)), image(RED, sprite="ui/button"),
             active=False, children=[node("home_missions_badge_text", "Count", stretch(), text("0", 34, WHITE))])])


def daily_mission_row(uid, name, top, final=False):
    """One mission: its title at the right, its reward, and its progress bar with the figure or
    the claim button at the left. The final prize's row says what it gives instead."""
    title = "جایزه نهایی: جعبه تدارکات" if final else ""
    return node(uid, name, rect((0.5, 1), (0, top), (960, 200), pivot=(0.5, 1)), image(PANEL, sprite="ui/panel"),
                {"type": "DailyMissionItem", "fields": {
                    "Order": -1 if final else 0, "TitleText": f"@{uid}_title/Text", "RewardText": f"@{uid}_reward/Text",
                    "ProgressBar": f"@{uid}_bar/Slider", "ProgressText": f"@{uid}_percent/Text",
                    "ClaimButton": f"@{uid}_claim/Button"}}, children=[
        node(f"{uid}_title", "Title", rect((1, 0.5), (-30, 20), (600, 130), pivot=(1, 0.5)),
             text(title, 42, ACCENT if final else WHITE, MIDDLE_RIGHT, wrap=True)),
        node(f"{uid}_coin", "Coin", rect((1, 0), (-30, 16), (40, 40), pivot=(1, 0)),
             image(CHEST if final else GOLD, sprite=CHEST_SPRITE if final else COIN)),
        node(f"{uid}_reward", "Reward", rect((1, 0), (-80, 12), (200, 48), pivot=(1, 0)), text("", 38, GOLD, MIDDLE_RIGHT)),
        node(f"{uid}_bar", "Progress", rect((0, 0.5), (30, -22), (260, 30), pivot=(0, 0.5)), image(PANEL_LIGHT),
             {"type": "Slider", "fields": {"fillRect": f"@{uid}_bar_fill/RectTransform", "direction": 1,
                                           "interactable": False}}, children=[
            node(f"{uid}_bar_fill", "Fill", stretch(), image(GOLD if final else GREEN))]),
        node(f"{uid}_percent", "Percent", rect((0, 0.5), (30, 28), (260, 50), pivot=(0, 0.5)), text("0%", 38, ACCENT)),
        button(f"{uid}_claim", "ClaimButton", rect((0, 0.5), (30, 0), (260, 110), pivot=(0, 0.5)), "دریافت",
               color=GREEN, size=46),
    ])


DM_LANDSCAPE_TOP = -320  # landscape: the rows step down by 215 and end above the tab bar


def daily_missions_page():
    rows = [landscape(daily_mission_row(f"dm{i}", f"Mission{i + 1}", DM_ROW_TOP - 230 * i), (0.5, 1),
                      (0, DM_LANDSCAPE_TOP - 215 * i)) for i in range(3)]
    final = landscape(daily_mission_row("dm_final", "FinalPrize", DM_ROW_TOP - 230 * 3 - 40, final=True), (0.5, 1),
                      (0, DM_LANDSCAPE_TOP - 215 * 3 - 30))
    header = [node("dm_title", "Heading", rect((1, 1), (-50, -200), (700, 110), pivot=(1, 1)),
                   text("", 64, ACCENT, MIDDLE_RIGHT)),
              node("dm_clock", "Clock", rect((0, 1), (180, -215), (60, 60), pivot=(0, 1)), image(DIM_TEXT, sprite="ui/button")),
              node("dm_time", "TimeLeft", rect((0, 1), (250, -205), (330, 80), pivot=(0, 1)),
                   text("", 38, DIM_TEXT, MIDDLE_LEFT))]
    return page("page_missions", "DailyMissionsPage", "", [*header, *rows, final])


RARITY_TEXT = [[0.75, 0.8, 0.85, 1], [0.35, 0.65, 1, 1], [0.75, 0.45, 1, 1], [1, 0.7, 0.2, 1], [1, 0.35, 0.4, 1]]


SUPPLY_ITEM = (180, 140)


def supply_item():
    """One card a drop can give: its rarity's colour behind its name, its picture, its rarity and
    weapon."""
    o = node("si", "Supply_Item", rect(size=SUPPLY_ITEM), image(PANEL_LIGHT, sprite="ui/button"), children=[
        node("si_name", "Name", rect((0.5, 1), (0, -4), (170, 40), pivot=(0.5, 1)), text("", 22, WHITE, wrap=True)),
        card_picture("si_picture", rect((0.5, 0), (0, 36), (62, 62), pivot=(0.5, 0))),  # between the texts
        node("si_rarity", "Rarity", rect((1, 0), (-8, 4), (80, 30), pivot=(1, 0)), text("", 20, WHITE, MIDDLE_RIGHT)),
        node("si_weapon", "Weapon", rect((0, 0), (8, 4), (90, 30), pivot=(0, 0)), text("", 20, WHITE, MIDDLE_LEFT)),
    ])
    return {"address": "Supply_Item", "object": o}


def supply_info():
    """A drop's information over the store: a section per rarity, headed by each card's chance."""
    sections = [node(f"si_section{r}", f"Rarity{r}", rect((1, 1), (0, 0), (940, 100), pivot=(1, 1)), children=[
        node(f"si_heading{r}", "Heading", rect((0, 1), (0, 0), (0, 60), pivot=(0.5, 1), amax=(1, 1)),
             text("", 36, RARITY_TEXT[r], MIDDLE_RIGHT))]) for r in range(5)]
    info = {"type": "SupplyInfoPanel", "fields": {
        "Sections": [f"@si_section{r}" for r in range(5)], "SupplyItem": "$Supply_Item", "columns": 5,
        "itemSize": list(SUPPLY_ITEM), "spacing": 10, "headingHeight": 64, "top": 330}}
    return page("page_supply_info", "SupplyInfo", "کارت‌های جعبه", sections, extra=(info,))


def store_page():
    store = {"type": "StorePage", "fields": {
        "Items": [f"@sp{i}/StoreProductItem" for i in range(STORE_CELLS)],
        "Drops": [f"@sd{i}/StoreSupplyDropItem" for i in range(len(STORE_DROPS))], "SummaryText": "@store_summary/Text",
        "InfoPanel": "@page_supply_info/SupplyInfoPanel", "SpecialItem": "@store_special/StoreSpecialItem",
        "VIPButton": "@store_vip_open/Button", "VIPText": "@store_vip_period/Text",
        "GoldPicture": "ui/coin_stack", "GoldColor": GOLD, "CashPicture": "ui/banknote_stack", "CashColor": CASH}}
    summary = left_column(node("store_summary", "Summary", rect((0.5, 1), (0, -1530), (960, 220), pivot=(0.5, 1)),
                               text("", 34, WHITE, MIDDLE_RIGHT, wrap=True)), -880)
    return page("page_store", "StorePage", "فروشگاه", [*[store_drop(i) for i in range(len(STORE_DROPS))],
                                                       *[store_product(i) for i in range(STORE_CELLS)], store_vip(),
                                                       summary, store_special(), supply_info()],
                extra=(store,))


CHEST_COLORS = [CHEST, [0.72, 0.45, 0.25, 1], [0.7, 0.74, 0.8, 1], GOLD]  # Default, Bronze, Silver, Gold
CHEST_SUMMARY = 10  # one cell for every distinct card a drop can give


def chest_summary_item(i):
    uid = f"cs{i}"
    x, y = (250 if i % 2 == 0 else -250), 560 - 150 * (i // 2)
    return landscape(node(uid, f"Card{i + 1}", rect((0.5, 0.5), (x, y), (480, 130)), image(PANEL_LIGHT, sprite="ui/panel"),
                {"type": "ChestSummaryItem", "fields": {
                    "Background": f"@{uid}_rarity/Image", "NameText": f"@{uid}_name/Text",
                    "CountText": f"@{uid}_count/Text", "LevelText": f"@{uid}_level/Text", "Picture": f"@{uid}_picture/Image"}},
                active=False, children=[
        node(f"{uid}_rarity", "Rarity", rect((1, 0.5), (-10, 0), (24, 110), pivot=(1, 0.5)), image(WHITE)),
        card_picture(f"{uid}_picture", rect((0, 1), (16, -6), (110, 110), pivot=(0, 1))),
        node(f"{uid}_name", "Name", rect((1, 1), (-50, -8), (410, 60), pivot=(1, 1)), text("", 38, WHITE, MIDDLE_RIGHT)),
        node(f"{uid}_level", "Level", rect((1, 0), (-50, 8), (200, 50), pivot=(1, 0)), text("", 34, ACCENT, MIDDLE_RIGHT)),
        node(f"{uid}_count", "Count", rect((0, 0), (135, 8), (120, 50), pivot=(0, 0)), text("", 34, GOLD, MIDDLE_LEFT)),
    ]), (0.5, 0.5), (x, y - 80))


def chest_animation():
    """The supply chest's opening over the whole menu: the chest lands and opens, then one card at
    a time (its rarity as the colour of its face, its level after the drop, the copies drawn,
    what it does), its detail (rarity, weapon, new or levelled up), the summary and collect."""
    def topic_row(uid, y, name):
        return node(uid, name, rect((0.5, 1), (0, y), (660, 64), pivot=(0.5, 1)), children=[
            node(f"{uid}_topic", "Topic", rect((1, 0.5), (0, 0), (440, 60), pivot=(1, 0.5)), text("", 36, DIM_TEXT, MIDDLE_RIGHT)),
            node(f"{uid}_value", "Value", rect((0, 0.5), (0, 0), (210, 60), pivot=(0, 0.5)), text("", 40, WHITE, MIDDLE_LEFT))])
    # Landscape: the card at the right, what it is and the next button at the left, the summary
    # and the collect button across the middle.
    card = node("chest_card", "Card", rect((0.5, 0.5), (0, 230), (760, 880)), image(OPAQUE, sprite="ui/panel"), active=False,
                children=[
        node("chest_card_face", "Face", rect((0.5, 1), (0, -30), (700, 300), pivot=(0.5, 1)),
             image(WHITE, sprite="ui/button"), children=[
            card_picture("chest_card_picture", rect((0.5, 0.5), (0, -12), (270, 270))),
            node("chest_card_count", "Count", rect((0, 1), (24, -16), (200, 70), pivot=(0, 1)), text("", 52, WHITE, MIDDLE_LEFT)),
            node("chest_progress", "Progress", rect((1, 1), (-24, -16), (200, 70), pivot=(1, 1)),
                 text("", 44, WHITE, MIDDLE_RIGHT))]),
        node("chest_card_name", "Name", rect((0.5, 1), (0, -350), (700, 90), pivot=(0.5, 1)), text("", 60, WHITE)),
        node("chest_card_level", "Level", rect((0.5, 1), (0, -445), (700, 64), pivot=(0.5, 1)), text("", 46, ACCENT)),
        topic_row("chest_t1", -530, "Topic1"),
        topic_row("chest_t2", -600, "Topic2"),
        node("chest_card_desc", "Description", rect((0.5, 0), (0, 30), (680, 170), pivot=(0.5, 0)),
             text("", 34, DIM_TEXT, MIDDLE_RIGHT, wrap=True)),
    ])
    landscape(card, (0.5, 0.5), (480, 80))
    detail = node("chest_detail", "Detail", rect((0.5, 0.5), (0, -320), (760, 190)), image(PANEL, sprite="ui/panel"),
                  active=False, children=[
        node("chest_state", "State", rect((0.5, 1), (0, -14), (720, 80), pivot=(0.5, 1)), text("", 52, GREEN)),
        node("chest_rarity", "Rarity", rect((1, 0), (-30, 16), (330, 70), pivot=(1, 0)), text("", 44, WHITE, MIDDLE_RIGHT)),
        node("chest_equipment", "Equipment", rect((0, 0), (30, 16), (330, 70), pivot=(0, 0)), text("", 44, WHITE, MIDDLE_LEFT)),
    ])
    landscape(detail, (0.5, 0.5), (-480, 220))
    summary = node("chest_summary", "Summary", stretch(), active=False, children=[
        landscape(node(None, "Title", rect((0.5, 0.5), (0, 720), (900, 100)), text("کارت‌های این جعبه", 64, ACCENT)),
                  (0.5, 0.5), (0, 600)),
        *[chest_summary_item(i) for i in range(CHEST_SUMMARY)]])
    sequence = node("chest_sequence", "Sequence", stretch(), image([0.02, 0.03, 0.05, 1], raycast=True), active=False,
                    children=[
        node("chest_box", "Chest", rect((0.5, 0.5), (0, 0), (380, 300)), image(CHEST, sprite=CHEST_SPRITE)),
        landscape(node("chest_glow", "Glow", rect((0.5, 0.5), (0, 230), (860, 980)), image(GOLD, sprite="ui/button"),
                       active=False), (0.5, 0.5), (480, 80)),
        card, detail, summary,
        landscape(button("chest_next", "NextButton", rect((0.5, 0.5), (0, -560), (520, 150)), "کارت بعدی", color=GREEN,
                         size=56), (0.5, 0.5), (-480, -40)),
        button("chest_skip", "SkipButton", rect((0, 1), (30, -60), (220, 100), pivot=(0, 1)), "رد کردن", color=BUTTON,
               size=42),
        landscape(button("chest_collect", "CollectButton", rect((0.5, 0.5), (0, -760), (520, 150)), "دریافت", color=ACCENT,
                         size=60), (0.5, 0.5), (0, -450)),
    ])
    root = canvas("chest", "ChestAnimation", 50, [sequence], active=True)
    landscape(root)["components"][-1]["fields"]["referenceResolution"] = LANDSCAPE_REFERENCE
    root["components"].append({"type": "ChestAnimation", "fields": {
        "ChestStartAnimation": 0.3, "DelayToShowCardDeatil": 0.6, "DelayToShowCollectButton": 0.8,
        "Container": "@chest_sequence", "Chest": "@chest_box/Image", "ChestColors": CHEST_COLORS,
        "Card": "@chest_card", "CardBackground": "@chest_card_face/Image", "CardPicture": "@chest_card_picture/Image", "Glow": "@chest_glow/Image", "NameText": "@chest_card_name/Text",
        "LevelText": "@chest_card_level/Text", "CountText": "@chest_card_count/Text",
        "DescriptionText": "@chest_card_desc/Text", "Topic1Text": "@chest_t1_topic/Text", "Value1Text": "@chest_t1_value/Text",
        "Topic2Text": "@chest_t2_topic/Text", "Value2Text": "@chest_t2_value/Text", "SecondRow": "@chest_t2",
        "Detail": "@chest_detail", "RarityText": "@chest_rarity/Text", "EquipmentText": "@chest_equipment/Text",
        "StateText": "@chest_state/Text", "ProgressText": "@chest_progress/Text", "Summary": "@chest_summary",
        "Previews": [f"@cs{i}/ChestSummaryItem" for i in range(CHEST_SUMMARY)], "NextButton": "@chest_next/Button",
        "SkipButton": "@chest_skip/Button", "CollectButton": "@chest_collect/Button",
        "CardAppear": sound("Card_Appear"), "CardAppearRare": sound("Card_Appear_Rare"), "CardReveal": sound("Card_Reveal"),
        "CollectSFX": sound("Ui_Collect_Gold"), "DropSFX": sound("Chest_Drop"), "OpenSFX": sound("Chest_Open")}})
    return root


def main_menu_scene(level_numbers=()):
    pages = [home_page(), mission_page(level_numbers), card_page(), support_page(),
             store_page(),
             daily_page(),
             daily_missions_page(),
             settings_page()]
    menu = canvas("menu_canvas", "MenuCanvas", 10, [
        node(None, "Background", stretch(), image([0.07, 0.1, 0.13, 1])),
        # A page brought to the front stays among the pages, under the header and the tab bar.
        node(None, "Pages", stretch(), children=pages),
        header(),
        tab_bar(),
        energy_panel(),
        onboarding(),
    ], active=True)
    chest = chest_animation()
    landscape(menu)["components"][-1]["fields"]["referenceResolution"] = LANDSCAPE_REFERENCE
    manager = {"id": "menu", "name": "MainMenu", "components": [
        {"type": "MainMenuManager", "fields": {
            "MainMenuMusic": sound("Music_Menu"), "SpendCash": sound("Ui_Spend"), "SpendGold": sound("Ui_Spend"),
            "CollectCash": sound("Ui_Collect_Cash"), "CollectGold": sound("Ui_Collect_Gold"),
            "CollectEnergy": sound("Ui_Collect_Energy"), "CollectSFX": sound("Ui_Collect_Gold"),
            "ButtonClick": sound("Ui_Click"), "FloatMessage": sound("Ui_Toast"),
            "CommonRarityBGColor": [0.55, 0.6, 0.65, 1], "RareRarityBGColor": [0.2, 0.5, 0.95, 1],
            "EpicRarityBGColor": [0.6, 0.25, 0.85, 1], "LegendryRarityBGColor": [0.95, 0.6, 0.1, 1],
            "MythicRarityBGColor": [0.9, 0.15, 0.25, 1],
            "CommonLevelBGColor": [0.4, 0.45, 0.5, 1], "RareLevelBGColor": [0.1, 0.35, 0.75, 1],
            "EpicLevelBGColor": [0.45, 0.15, 0.65, 1], "LegendryLevelBGColor": [0.75, 0.45, 0.05, 1],
            "MythicLevelBGColor": [0.7, 0.1, 0.18, 1],
            "PurchaseEnergyPanelPrefab": "@energy_panel", "storePage": "@page_store"}},
        {"type": "TabManager", "fields": {
            "StoreTab": "@tab_store/Tab", "WeaponTab": "@tab_weapons/Tab", "MissionTab": "@tab_mission/Tab",
            "DailyTab": "@tab_daily/Tab", "defaultColor": [0.16, 0.2, 0.26, 1], "selectedColor": [1, 1, 1, 1],
            "defaultTextColor": [0.8, 0.85, 0.9, 1], "selectedTextColor": [1, 1, 1, 1], "storePage": "@page_store"}},
        {"type": "MenuKeys"},
    ]}
    return {"scene": "MainMenu", "objects": [
        {"name": "AudioManager", "components": [{"type": "AudioManager"}]},
        manager,
        menu,
        chest,
    ]}
