#pragma once
// Every service of the platform, as one bundle the engine hands to each component.

namespace orbivore {

class Scene;
class Clock;
class Input;
class PreferenceStore;
class Log;
class Random;
class Rendering;
class Audio;
class Interface;
class Advertising;
class GameServices;
class Application;
class ClassWideValues;

struct Services {
    Scene& scene;
    Clock& clock;
    Input& input;
    PreferenceStore& prefs;
    Log& log;
    Random& random;
    Rendering& rendering;
    Audio& audio;
    Interface& ui;
    Advertising& ads;
    GameServices& gameServices;
    Application& app;
    ClassWideValues& classWide;  // owned by the engine: lasts for the game, kept across loads
};

}  // namespace orbivore
