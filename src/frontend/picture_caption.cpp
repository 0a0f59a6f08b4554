/*
 * Keeps a text label in step with the picture an image shows, by searching two parallel lists,
 * pictures and captions, at each frame step.
 */
#include "frontend/picture_caption.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/schema.h"

namespace orbivore {

void PictureCaption::describe(Schema<PictureCaption>& schema) {
    schema.field("image", &PictureCaption::image)
        .field("pictures", &PictureCaption::pictures)
        .field("captions", &PictureCaption::captions);
}

void PictureCaption::onStart() {
    if (pictures.size() != captions.size())
        log().warning("PictureCaption on \"" + object().name() +
                      "\": pictures and captions differ in length; give every picture one caption.");
}

void PictureCaption::onFrame() {
    const Image* shown = image.get();
    TextLabel* caption = object().component<TextLabel>();
    if (!shown || !caption) return;
    // Only the part both lists share is searched: 3 pictures and 2 captions give 2 pairs, so
    // captions[i] stays in range.
    const std::size_t count = std::min(pictures.size(), captions.size());
    for (std::size_t i = 0; i < count; ++i) {
        // The first match wins; without a match the label keeps its last text.
        if (pictures[i] == shown->picture) {
            caption->text = captions[i];
            return;
        }
    }
}

}  // namespace orbivore
