#pragma once
// The build's identity: the store it is made for, its version name and code, and the game's
// pages in the two stores. Set per build, read as content (address "EasyBuilder").

#include <string>
#include <string_view>

#include "Common.h"

namespace game {

class EasyBuilder : public DataAsset {
public:
    StoreType targetStore = StoreType::Bazaar;
    std::string bundleCode = "1.0.0";
    int32_t versionCode = 1;
    std::string MyketPublisherUrl;
    std::string BazaarPublisherUrl;

    const std::string& PublisherURL() const {
        return targetStore == StoreType::Myket ? MyketPublisherUrl : BazaarPublisherUrl;
    }
    std::string VersionCodeString() const { return "V " + bundleCode; }

    std::string_view ClassName() const override { return "EasyBuilder"; }
    void Reflect(Fields& f) override {
        f("targetStore", targetStore);
        f("bundleCode", bundleCode);
        f("versionCode", versionCode);
        f("MyketPublisherUrl", MyketPublisherUrl);
        f("BazaarPublisherUrl", BazaarPublisherUrl);
    }
};

}  // namespace game
