#pragma once
// What the game's content configures beside its scenes: the online platforms' identifiers,
// how the house ads behave and what they show, and the named buttons and axes, read from
// content/config.json (docs/content-files.md).

#include <filesystem>

#include "engine/input/input_bindings.h"
#include "engine/online/house_ads_settings.h"
#include "engine/online/online_identifiers.h"
#include "engine/result.h"

namespace orbivore::engine {

struct ContentConfiguration {
    OnlineIdentifiers online;
    HouseAdsSettings houseAds;
    InputBindings input;
};

// Every section of the file may be left out; what is there is checked whole, and the first
// problem fails with a message naming the file, the entry and the fix.
Result<ContentConfiguration> readContentConfiguration(const std::filesystem::path& file);

}  // namespace orbivore::engine
