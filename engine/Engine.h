// The engine: scene objects, scenes by name, the frame loop, time, camera, screen, input and asset caches.
// The game's code reaches the running engine through Engine::Get().
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace eng {

class Renderer;
struct PixelRect;
class SettingsStore;
class Audio;
class TweenRunner;
struct Sprite;
struct AudioClip;

struct EngineConfig {
  int width = 750;
  int height = 1334;
  float dpi = 326;
  std::filesystem::path resourceRoot;   // holds assets/ and Data/
  std::filesystem::path dataDir;        // settings store folder; empty = no store file (memory only)
  std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  bool audio = false;                   // open an audio device
  bool recordUrls = true;               // open-an-address only records (headless runs)
};

struct Screen {
  int width = 750;
  int height = 1334;
  float dpi = 326;
};

class Camera {
public:
  float orthographicSize = 5;  // half the view height in world units
  Vec3 position{0, 0, -10};
  Color backgroundColor{24, 28, 48, 255};

  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  float PixelsPerUnit() const;  // screen pixels per world unit
  const Screen* screen = nullptr;
};

// A sprite template: a named factory that builds an object tree and returns its root.
struct Template {
  std::string name;
  std::function<GameObject*(Engine&)> build;
};

using SceneBuilder = std::function<void(Engine&)>;

class Engine {
public:
  // Draws into an offscreen picture of the screen's size, which the window driver shows.
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static bool Exists();
  // Counts engines made in this process: caches of per-run data key on it.
  uint64_t instanceId() const { return instanceId_; }

  // --- Scenes ---
  static void RegisterScene(const std::string& name, SceneBuilder build);
  static bool HasScene(const std::string& name);
  // Deferred to the end of the frame; the last request of a frame wins.
  void LoadScene(const std::string& name);
  // Loads at once (drivers and tests, between frames).
  void LoadSceneNow(const std::string& name);
  const std::string& ActiveSceneName() const { return activeScene_; }
  // A load asked for during this frame, not yet applied.
  bool SceneLoadPending() const { return pendingScene_.has_value(); }
  std::function<void(const std::string&)> onSceneLoaded;

  // --- Objects ---
  GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
  void Destroy(GameObject* obj);
  void DontDestroyOnLoad(GameObject* obj);
  bool IsAlive(const GameObject* obj) const;
  GameObject* ObjectById(uint64_t id) const;  // nullptr once gone or destroyed
  // A root object by name, or a path below it ("canvasAlert/btnOk"); inactive objects too. When no root has the
  // first name, any object of that name anywhere is tried, so "Pack0/txtDone" finds a nested button.
  GameObject* Find(std::string_view path) const;
  size_t RootCount() const { return roots_.size(); }
  GameObject* Root(size_t i) const { return roots_[i].get(); }

  // --- Templates ---
  static void RegisterTemplate(const std::string& name, std::function<GameObject*(Engine&)> build);
  static const Template* GetTemplate(const std::string& name);
  GameObject* Instantiate(const Template& tpl, Vec3 worldPosition, GameObject* parent = nullptr);
  // Runs fn with every object it creates held back from waking until fn returns (scene and template builders).
  GameObject* Build(const std::function<GameObject*()>& fn);

  // --- Frame ---
  void Step(double deltaSeconds);
  // Brings the offscreen picture up to date; the rectangles it redrew, none when the picture did not change.
  const std::vector<PixelRect>& Render();
  double time() const { return time_; }
  float deltaTime() const { return static_cast<float>(delta_); }
  long long frameCount() const { return frame_; }
  int targetFrameRate = -1;

  // --- Platform ---
  Camera& mainCamera() { return camera_; }
  const Screen& screen() const { return screen_; }
  Input& input() { return input_; }
  SettingsStore& store() { return *store_; }
  Audio& audio() { return *audio_; }
  Renderer& renderer() { return *renderer_; }
  TweenRunner& tweens() { return *tweens_; }
  const EngineConfig& config() const { return config_; }

  // Opens an address (recorded only in headless runs).
  void OpenURL(const std::string& url);
  const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }

  // --- Assets (loaded once, by name) ---
  Sprite* GetSprite(const std::string& name);
  // A plain rectangle sprite made in memory (tests, and plain panels).
  Sprite* MakeSolidSprite(const std::string& name, int w, int h, Color c);
  AudioClip* GetClip(const std::string& name);

  // Board-object touches: the object whose collider is under a world point (highest sorting order, then latest).
  GameObject* PickObject(Vec2 world) const;

private:
  friend class GameObject;
  friend class Component;
  void ApplySceneLoad();
  void RunStarts();
  void RunUpdates();
  void RunRoutines();
  void HandleBoardTouches();
  void HandleUiPointer();
  void FlushDestroyed();
  void DestroyNow(GameObject* obj);
  void CallOnDestroy(GameObject* obj);
  void Settle(GameObject* obj);
  void CollectComponents(std::vector<Component*>& out, bool activeOnly) const;
  // Lists kept between frames so that a frame's walks allocate nothing; taken while in use, so a nested call
  // makes its own.
  std::vector<Component*> TakeList();
  void GiveBack(std::vector<Component*>&& list);
  std::unique_ptr<GameObject> Detach(GameObject* obj);

  EngineConfig config_;
  Screen screen_;
  Camera camera_;
  Input input_;
  std::unique_ptr<SettingsStore> store_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<TweenRunner> tweens_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::unordered_map<uint64_t, GameObject*> live_;
  std::vector<GameObject*> pendingDestroy_;
  std::vector<std::vector<Component*>> spareLists_;
  mutable std::vector<const GameObject*> walkStack_;
  std::optional<std::string> pendingScene_;
  std::string activeScene_;
  int buildDepth_ = 0;
  std::vector<GameObject*> built_;
  double time_ = 0, delta_ = 0;
  long long frame_ = 0;
  uint64_t nextId_ = 1;
  uint64_t instanceId_ = 0;
  std::vector<std::string> openedUrls_;
  std::map<std::string, std::unique_ptr<Sprite>> sprites_;
  std::map<std::string, std::unique_ptr<AudioClip>> clips_;
  // pointer state of board touches and interface presses
  GameObject* touchDownObj_ = nullptr;
  uint64_t touchDownId_ = 0;
  uint64_t touchOverId_ = 0;
  uint64_t uiPressedId_ = 0;
};

}  // namespace eng
