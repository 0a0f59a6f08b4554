#pragma once
// A banner at the top of the screen for the whole life of its scene object: requested at the
// start step (the platform shows it once loaded), taken off when the object goes. The main
// menu carries one.

#include <memory>

#include "platform/ads.h"
#include "platform/component.h"
#include "platform/fwd.h"

namespace orbivore {

class BannerFS : public Component {
public:
    std::shared_ptr<Banner> bannerView;  // internal: the banner, from the start step on

    static void describe(Schema<BannerFS>& schema);

protected:
    void onStart() override;
    void onDestroy() override;
};

}  // namespace orbivore
