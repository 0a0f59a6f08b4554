#pragma once
// Rendering as game code sees it: the main camera, sprites and their bounds, materials
// with named properties, shaders and pictures by name, lights, an animation player and the
// quality settings.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/math.h"
#include "platform/render_quality.h"

namespace orbivore {

struct Bounds {
    Vec3 min{0, 0, 0};
    Vec3 max{0, 0, 0};
};

// A shader known by name, with the property names it reads.
struct Shader {
    std::string name;
    std::vector<std::string> properties;
};
using ShaderRef = std::shared_ptr<const Shader>;

using MaterialValue = std::variant<float, Color, Vec4>;

// The integer identifier of a shader property name: the same name gives the same number
// in every run, so identifiers can be looked up once and kept.
int shaderPropertyId(std::string_view name);

// Property values for a shader, by name or by identifier. Renderers share materials: a
// write is seen by every renderer that holds the same material.
class Material {
public:
    explicit Material(ShaderRef shader) : shader_(std::move(shader)) {}
    const ShaderRef& shader() const { return shader_; }

    void setFloat(int id, float value) { values_[id] = value; }
    void setColor(int id, Color value) { values_[id] = value; }
    void setVector(int id, Vec4 value) { values_[id] = value; }
    void setFloat(std::string_view name, float value) { setFloat(shaderPropertyId(name), value); }
    void setColor(std::string_view name, Color value) { setColor(shaderPropertyId(name), value); }
    void setVector(std::string_view name, Vec4 value) { setVector(shaderPropertyId(name), value); }
    float getFloat(std::string_view name, float fallback = 0) const;
    Color getColor(std::string_view name, Color fallback = {}) const;
    Vec4 getVector(std::string_view name, Vec4 fallback = {}) const;
    bool has(std::string_view name) const { return values_.count(shaderPropertyId(name)) > 0; }

    Vec2 textureOffset{0, 0};

private:
    template <class T>
    T get(std::string_view name, T fallback) const;
    ShaderRef shader_;
    std::map<int, MaterialValue> values_;
};
using MaterialRef = std::shared_ptr<Material>;

// A picture of the content (content/pictures/<name>.svg or .png), known by its name. Images
// show pictures; a front end that draws reads the file.
struct Picture {
    std::string name;
    std::filesystem::path file;
};

enum class ShapeKind { Circle, Box, Polygon, Ring };

// What a renderer draws, in the object's local units (scaled by its transform).
struct Shape {
    ShapeKind kind = ShapeKind::Circle;
    float radius = 0.5f;       // circle, ring
    float thickness = 0.1f;    // ring
    Vec2 size{1, 1};           // box
    std::vector<Vec2> points;  // polygon, counter-clockwise
};

// Anything drawn in the world: a coloured shape, optionally through a material.
class Renderer : public Component {
public:
    Shape shape;
    Color color{1, 1, 1, 1};
    int order = 0;  // drawing order; higher draws later (on top)
    // A passing effect (a spark, a flash): left out of the drawing when the quality
    // settings turn effects off.
    bool effect = false;
    bool castShadows = true;
    bool receiveShadows = true;

    const MaterialRef& sharedMaterial() const { return material_; }
    void setSharedMaterial(MaterialRef material) { material_ = std::move(material); }
    // This renderer's own copy of its material, made on first use.
    Material& ownMaterial();

    // The axis-aligned world box of what is drawn.
    Bounds bounds() const;
    // Local shape units to world. Round shapes (circle, ring) ignore rotation and take the
    // larger of the x and y scales, as their colliders do: a ball spun about its own axis
    // stays round on screen.
    Mat4 drawTransform() const;

protected:
    // Renderers are drawn while active and enabled: these join and leave the drawing. A
    // subclass that overrides them calls them.
    void onEnable() override;
    void onDisable() override;

private:
    MaterialRef material_;
    bool ownsMaterial_ = false;
};

// A sprite is a flat renderer; its bounds define play fields and spawn areas.
class Sprite : public Renderer {};

class Light : public Component {
public:
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;

protected:
    void onEnable() override;
    void onDisable() override;
};

// An orthographic camera looking along +z.
class Camera : public Component {
public:
    float orthographicSize = 5;  // half the view height in world units
    Color background{0, 0, 0, 1};
    bool main = true;

    // Converts a pointer position (pixels, origin bottom-left) to a world point at the
    // given depth (z).
    Vec3 screenToWorld(Vec2 pixel, float depth = 0) const;
    Vec2 worldToScreen(Vec3 world) const;

protected:
    void onEnable() override;
    void onDisable() override;
};

// Plays named animation states on its object; headless, it records what was asked. A front
// end that draws poses the object's 3D renderers (and its children's) by the state and the
// game time it began at.
class AnimationPlayer : public Component {
public:
    void play(std::string_view state);
    const std::string& current() const { return current_; }
    int playCount() const { return playCount_; }
    double startTime() const { return startTime_; }  // scaled game time of the last play

private:
    std::string current_;
    int playCount_ = 0;
    double startTime_ = 0;
};

class Rendering {
public:
    virtual ~Rendering() = default;
    virtual Camera* mainCamera() = 0;
    virtual Vec2 screenSize() const = 0;  // in pixels
    // Makes a shader known by its name, replacing one of the same name. The game registers
    // its shaders at start-up, before the scene files are checked against them.
    virtual void registerShader(Shader shader) = 0;
    virtual ShaderRef findShader(std::string_view name) const = 0;
    // The identifier of a shader property name (see shaderPropertyId).
    virtual int propertyId(std::string_view name) = 0;
    // The content's picture of this name, or null.
    virtual PictureRef findPicture(std::string_view name) const = 0;
    // The quality settings of the drawing and the window (platform/render_quality.h).
    virtual RenderQualityControl& quality() = 0;
};

}  // namespace orbivore
