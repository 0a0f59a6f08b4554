#pragma once
// Forward declarations of the platform's types, for game headers: a component's header
// names the types of its fields and its describe() here, and includes the full headers in
// its source file.

#include <memory>

namespace orbivore {

class Scene;
class SceneObject;
class Transform;
class Component;
class ObjectRef;
template <class T>
class ComponentRef;
class ObjectTemplate;
using TemplateRef = std::shared_ptr<const ObjectTemplate>;
template <class T>
class Schema;
class ComponentRegistry;

class Clock;
class Input;
struct KeyCode;
class PreferenceStore;
class Log;
class Random;
class Application;
class ClassWideValues;
class Connection;
template <class... Args>
class Listeners;
template <class... Args>
class Notification;

class Rendering;
class Renderer;
class Sprite;
class Camera;
class Light;
class Material;
using MaterialRef = std::shared_ptr<Material>;
struct Picture;
using PictureRef = std::shared_ptr<const Picture>;
class AnimationPlayer;
class Camera3D;
class MeshRenderer;
class CameraShake;

class Audio;
class SoundSource;
struct AudioClip;
using AudioClipRef = std::shared_ptr<const AudioClip>;

class Interface;
class RectTransform;
class Canvas;
class TextLabel;
class Image;
class Button;
class Slider;
class PointerEvents;
class HandlerBinding;

class Advertising;
class GameServices;

class Collider2D;
class CircleCollider2D;
class BoxCollider2D;
class Collider3D;
class SphereTrigger;
class BoxTrigger;
class SolidBox;
class CharacterMover;
class SceneLoadingScreen;

}  // namespace orbivore
