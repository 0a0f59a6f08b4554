#pragma once
// Names in words the picture an image shows, on the label of this object: each frame step
// the label takes the caption of the image's current picture. For pictures the front end
// does not draw, such as the sound button's on and off pictures.

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/widgets.h"

namespace orbivore {

class PictureCaption : public Component {
public:
    ComponentRef<Image> image;          // whose picture is named
    std::vector<std::string> pictures;  // picture names...
    std::vector<std::string> captions;  // ...and, at the same place, the words for each

    static void describe(Schema<PictureCaption>& schema);

protected:
    void onStart() override;
    void onFrame() override;
};

}  // namespace orbivore
