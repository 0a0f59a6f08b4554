#pragma once
// The "houseAds" section of content/config.json: how often the house ads fill, fail and how
// long they take, and the game's cards they show (docs/content-files.md).

#include "engine/content/json_checks.h"
#include "engine/online/house_ads_settings.h"
#include "engine/result.h"

namespace orbivore::engine::content {

Result<HouseAdsSettings> readHouseAds(const Json& section, const JsonChecks& checks);

}  // namespace orbivore::engine::content
