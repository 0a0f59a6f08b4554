/*
 * Binds the component's three data fields to their scene names, which is all it does.
 */
#include "presentation/example_fracture.h"

#include "platform/schema.h"

namespace orbivore {

void ExampleFracture::describe(Schema<ExampleFracture>& schema) {
    schema.field("asteroids", &ExampleFracture::asteroids)
        .field("chonker", &ExampleFracture::chonker)
        .field("counter", &ExampleFracture::counter);
}

}  // namespace orbivore
