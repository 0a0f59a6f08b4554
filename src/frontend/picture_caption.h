#pragma once
// Names in words the picture an image shows, on the label of this object: each frame step
// the label takes the caption of the image's current picture. The sound button says "SOUND:
// ON" or "SOUND: OFF" beside its speaker picture this way.

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/render.h"
#include "platform/widgets.h"

namespace orbivore {

class PictureCaption : public Component {
public:
    ComponentRef<Image> image;          // whose picture is named
    std::vector<PictureRef> pictures;   // pictures...
    std::vector<std::string> captions;  // ...and, at the same place, the words for each

    static void describe(Schema<PictureCaption>& schema);

protected:
    void onStart() override;
    void onFrame() override;
};

}  // namespace orbivore
