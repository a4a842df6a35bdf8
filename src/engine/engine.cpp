#include "engine/engine.hpp"

#include <algorithm>
#include <cmath>

#include "engine/camera.hpp"
#include "engine/box_collider.hpp"
#include "engine/dispatcher.hpp"
#include "engine/frame_hash.hpp"
#include "engine/input.hpp"
#include "engine/interpolation.hpp"
#include "engine/screen_picture.hpp"
#include "engine/pool.hpp"
#include "engine/prefs.hpp"
#include "engine/quit_signals.hpp"
#include "engine/scene.hpp"
#include "engine/sprite_cache.hpp"
#include "engine/time.hpp"
#include "engine/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/message_slot.hpp"
#include "engine/ui/ui_focus.hpp"

namespace {
struct EngineState {
  std::vector<std::unique_ptr<GameObject>> objects;
  std::vector<std::function<void()>> frameEndHooks;
  Vec2 screen{1080, 1920};
  bool quitRequested = false;
  // Drawing on demand.
  bool redrawRequested = true;
  bool drawnOnce = false;
  uint64_t lastDrawnHash = 0;
  uint64_t lastRendererSerial = 0;
  uint64_t framesDrawn = 0;
  int64_t awakeUntilUs = -1;  // unscaled time up to which KeepAwake holds the loop
  int64_t awakeAskedUs = -1;  // when that deadline was asked for
  // The backdrop picture (see CachedBackdrop).
  struct Backdrop {
    uint64_t owner = 0;  // serial of the renderer holding the picture
    bool none = false;   // that renderer makes no pictures
    int picture = 0;
    Vec2 size{0, 0};
    uint64_t drawn = 0;  // fingerprint of what it shows
    ChangeWatch watch;
  } backdrop;
  // The enabled components of active objects in hierarchy order, kept until
  // the hierarchy changes (HierarchyChanged) rather than collected each tick.
  std::vector<Component*> active;
  bool activeStale = true;
  uint64_t scannedForDestroy = 0;
  uint64_t allStartedIn = 0;  // the generation whose active list has every component started  // the generation in which no object was marked for destruction
  // What the last frame drew behind a popup's dim, sorted.
  std::vector<const GameObject*> behindBackdrop;
  // The last frame, of which only what changed is drawn again (see ScreenPicture).
  ScreenPicture picture;
};
EngineState& E() {
  static EngineState s;
  return s;
}

void CollectActive(GameObject* g, std::vector<Component*>& out) {
  if (g->isDestroyed() || !g->activeSelf()) return;
  for (auto& c : g->components())
    if (c->enabled()) out.push_back(c.get());
  for (auto* ch : g->transform.children()) CollectActive(ch->gameObject, out);
}

// The UI pass: an enabled component that draws its subtree stands for all of it.
void CollectUI(GameObject* g, std::vector<Component*>& out, const GameObject* caller = nullptr) {
  if (g->isDestroyed() || !g->activeSelf()) return;
  if (g != caller) {
    for (auto& c : g->components()) {
      if (!c->enabled() || !c->DrawsSubtree()) continue;
      out.push_back(c.get());
      return;
    }
  }
  for (auto& c : g->components())
    if (c->enabled() && !(g == caller && c->DrawsSubtree())) out.push_back(c.get());
  for (auto* ch : g->transform.children()) CollectUI(ch->gameObject, out);
}

std::vector<GameObject*> Roots() {
  std::vector<GameObject*> roots;
  for (auto& o : E().objects)
    if (!o->transform.parent() && !o->isDestroyed()) roots.push_back(o.get());
  return roots;
}

// A copy: callbacks made while a caller walks it may change the hierarchy.
std::vector<Component*> ActiveComponents() {
  auto& s = E();
  if (s.activeStale) {
    s.active.clear();
    for (auto* r : Roots()) CollectActive(r, s.active);
    s.activeStale = false;
  }
  return s.active;
}

void Broadcast(const std::function<void(Component&)>& fn) {
  for (auto* c : ActiveComponents())
    if (!c->gameObject->isDestroyed()) fn(*c);
}
}  // namespace

float Component::WorldDepth(const Camera& cam) const { return cam.Depth(transform().position()); }

const std::vector<std::unique_ptr<GameObject>>& Engine::Objects() { return E().objects; }
void Engine::Register(std::unique_ptr<GameObject> obj) {
  E().objects.push_back(std::move(obj));
  HierarchyChanged();
}
void Engine::HierarchyChanged() {
  E().activeStale = true;
  ++GameObject::generation_;
}
uint64_t Engine::HierarchyGeneration() { return GameObject::generation_; }
std::vector<std::function<void()>>& Engine::FrameEndHooks() { return E().frameEndHooks; }

Vec2 Engine::ScreenSize() { return E().screen; }
void Engine::SetScreenSize(Vec2 size) { E().screen = size; }
int Screen::width() { return static_cast<int>(Engine::ScreenSize().x); }
int Screen::height() { return static_cast<int>(Engine::ScreenSize().y); }

void Engine::Tick(double dt) {
  Dispatcher::Drain();
  Time::Advance(dt);
  auto comps = ActiveComponents();
  StartNew(comps);
  for (auto* c : comps) {
    if (c->gameObject->isDestroyed() || !c->started_ || !c->isActiveAndEnabled()) continue;
    c->Update();
  }
  RoutineScheduler::Step();
  Tweens::Update();
  for (auto& hook : E().frameEndHooks) hook();
  Input::EndFrame();
  DestroyMarked();
  SceneManager::ApplyPending();
  PlayerPrefs::FlushIfDirty();
}

// Start for the components that have not had it. A list that went through
// without a change to the hierarchy has every component started: while the
// hierarchy stays the same there is nothing to look for.
void Engine::StartNew(const std::vector<Component*>& comps) {
  auto& s = E();
  const uint64_t generation = HierarchyGeneration();
  if (s.allStartedIn == generation) return;
  for (auto* c : comps) {
    if (c->gameObject->isDestroyed() || c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    c->Start();
  }
  if (HierarchyGeneration() == generation) s.allStartedIn = generation;
}

void Engine::DestroyMarked() {
  // Marking an object changes the hierarchy: with no change since the last
  // empty scan there is nothing to look for.
  auto& objs = E().objects;
  if (E().scannedForDestroy == HierarchyGeneration()) return;
  bool any = std::any_of(objs.begin(), objs.end(), [](auto& o) { return o->isDestroyed(); });
  if (!any) {
    E().scannedForDestroy = HierarchyGeneration();
    return;
  }
  std::vector<GameObject*> dying;
  for (auto& o : objs)
    if (o->isDestroyed()) dying.push_back(o.get());
  for (auto* g : dying) {
    for (auto& c : g->components()) {
      if (c->enabledState_) {
        c->enabledState_ = false;
        c->OnDisable();
      }
      c->StopAllCoroutines();
      if (c->awoken_) c->OnDestroy();
      Tweens::KillTweensOf(c.get());
    }
    Tweens::KillTweensOf(&g->transform);
    Pool::Forget(g);
    Interpolation::Forget(g);
  }
  // Detach children from parents before deleting in any order.
  for (auto* g : dying) g->transform.SetParent(nullptr);
  objs.erase(std::remove_if(objs.begin(), objs.end(), [](auto& o) { return o->isDestroyed(); }), objs.end());
  HierarchyChanged();
}

void Engine::DestroySceneObjects() {
  for (auto& o : E().objects)
    if (!o->transform.parent() && !o->dontDestroyOnLoad()) GameObject::Destroy(o.get());
  DestroyMarked();
}

namespace {
// World drawers back to front.
std::vector<Component*> WorldInOrder(const std::vector<Component*>& comps) {
  std::vector<Component*> out;
  if (!Camera::main) return out;
  std::vector<std::pair<float, Component*>> world;
  for (auto* c : comps)
    if (c->RendersWorld()) world.push_back({c->WorldDepth(*Camera::main), c});
  std::stable_sort(world.begin(), world.end(), [](auto& a, auto& b) { return a.first > b.first; });
  out.reserve(world.size());
  for (auto& [d, c] : world) out.push_back(c);
  return out;
}

bool WorldCoversScreen(const std::vector<Component*>& world) {
  return std::any_of(world.begin(), world.end(), [](Component* c) { return c->CoversScreen(); });
}

Color ClearColor() { return Camera::main ? Camera::main->backgroundColor : Color{0, 0, 0, 1}; }

// The clear and the world, back to front.
void DrawWorld(RenderContext& ctx, const std::vector<Component*>& comps) {
  const auto world = WorldInOrder(comps);
  if (!WorldCoversScreen(world)) ctx.renderer.Clear(ClearColor());
  for (auto* c : world) c->OnRenderWorld(ctx);
}

void DrawUI(RenderContext& ctx, const std::vector<Component*>& ui, size_t from, size_t to) {
  for (size_t i = from; i < to; ++i)
    if (ui[i]->RendersUI()) ui[i]->OnRenderUI(ctx);
}

void ForgetBackdrop() {
  auto& b = E().backdrop;
  if (b.picture)
    if (Renderer* r = Renderer::WithSerial(b.owner)) r->DestroyTexture(b.picture);
  b = {};
}

// Makes the backdrop picture (world and ui[0, cut)) again when it would draw
// differently; false when the caller draws it itself.
bool PrepareBackdrop(RenderContext& ctx, const std::vector<Component*>& comps, const std::vector<Component*>& ui, size_t cut) {
  Renderer& r = ctx.renderer;
  auto& b = E().backdrop;
  if (b.owner != r.Serial()) {
    ForgetBackdrop();
    b.owner = r.Serial();
  }
  if (b.none) return false;
  FrameHashRenderer probe(r, false);
  RenderContext behind{probe, ctx.camera, ctx.screen};
  DrawWorld(behind, comps);
  DrawUI(behind, ui, 0, cut);
  const uint64_t content = probe.Hash();
  const bool animating = b.watch.Animating(content);
  const Vec2 size{std::ceil(ctx.screen.x), std::ceil(ctx.screen.y)};
  if (!b.picture || content != b.drawn || !(size == b.size)) {
    if (animating || size.x < 1 || size.y < 1) return false;
    if (!(size == b.size) || !b.picture) {
      if (b.picture) r.DestroyTexture(b.picture);
      b.picture = r.CreateOpaqueTexture(size);
      b.size = size;
      b.none = b.picture == 0;
    }
    if (!b.picture || !r.BeginTexture(b.picture)) return false;
    RenderContext into{r, ctx.camera, ctx.screen};
    DrawWorld(into, comps);
    DrawUI(into, ui, 0, cut);
    r.EndTexture();
    b.drawn = content;
  }
  return true;
}

// Copies the backdrop from its picture; false (and the picture is made again
// next time) when the renderer lost it.
bool CopyBackdropPicture(Renderer& r) {
  auto& b = E().backdrop;
  r.NoteContent(b.drawn);
  if (r.DrawTexture(b.picture, {0, 0, b.size.x, b.size.y})) return true;
  b.picture = 0;  // lost (a renderer reset)
  b.drawn = 0;
  return false;
}

void NoteBehindBackdrop(const std::vector<Component*>& ui, size_t cut) {
  auto& behind = E().behindBackdrop;
  behind.clear();
  if (cut == 0) return;
  // The dim's own object and what hangs under it are the popup, in front.
  const GameObject* dim = ui[cut - 1]->gameObject;
  for (size_t i = 0; i + 1 < cut; ++i)
    if (ui[i]->gameObject != dim) behind.push_back(ui[i]->gameObject);
  std::sort(behind.begin(), behind.end());
}

void AddUI(std::vector<ScreenPicture::Item>& items, const std::vector<Component*>& ui, size_t from) {
  for (size_t i = from; i < ui.size(); ++i)
    if (ui[i]->RendersUI()) items.push_back({ui[i], false});
}
}  // namespace

void Engine::Render(Renderer& renderer) {
  RenderContext ctx{renderer, Camera::main, renderer.OutputSize()};
  auto comps = ActiveComponents();
  // UI: roots by uiOrder, each subtree in hierarchy order.
  auto roots = Roots();
  std::stable_sort(roots.begin(), roots.end(), [](auto* a, auto* b) { return a->uiOrder < b->uiOrder; });
  std::vector<Component*> ui;
  for (auto* r : roots) CollectUI(r, ui);
  size_t cut = 0;
  for (size_t i = 0; i < ui.size(); ++i)
    if (ui[i]->EndsBackdrop()) cut = i + 1;
  NoteBehindBackdrop(ui, cut);
  // No popup open: the picture goes.
  if (cut == 0 && E().backdrop.picture && renderer.Serial() == E().backdrop.owner) ForgetBackdrop();
  // What is drawn first: the backdrop's picture behind an open popup, else
  // the clear (unless the world covers the screen) and the world.
  std::vector<ScreenPicture::Item> items;
  std::function<bool(Renderer&)> base;
  uint64_t baseHash = 0;
  if (cut > 0 && PrepareBackdrop(ctx, comps, ui, cut)) {
    base = CopyBackdropPicture;
    baseHash = E().backdrop.drawn;
    AddUI(items, ui, cut);
  } else {
    const auto world = WorldInOrder(comps);
    const bool covered = Camera::main && WorldCoversScreen(world);
    const Color clear = ClearColor();
    base = [covered, clear](Renderer& r) {
      if (!covered) r.Clear(clear);
      return true;
    };
    baseHash = covered ? 1 : std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(&clear), sizeof clear));
    for (auto* c : world) items.push_back({c, true});
    AddUI(items, ui, 0);
  }
  // Where little changed, only that is drawn again.
  if (E().picture.Draw(ctx, base, baseHash, items)) return;
  if (!base(renderer)) {
    // The backdrop's picture was lost: everything is drawn directly.
    DrawWorld(ctx, comps);
    DrawUI(ctx, ui, 0, ui.size());
    return;
  }
  for (const auto& item : items) {
    if (item.world) item.component->OnRenderWorld(ctx);
    else item.component->OnRenderUI(ctx);
  }
}

void Engine::RenderSubtree(GameObject* root, RenderContext& ctx) {
  if (!root) return;
  std::vector<Component*> ui;
  CollectUI(root, ui, root);
  DrawUI(ctx, ui, 0, ui.size());
}

void Engine::RequestRedraw() { E().redrawRequested = true; }

namespace {
// A deadline asked for in an earlier step is met once a step runs at it; one
// asked for in this step (0 s: the next step) still holds the loop.
bool AwakeDeadlineOpen(const EngineState& s) {
  const int64_t now = Time::unscaledTimeUs;
  return s.awakeUntilUs > now || (s.awakeUntilUs == now && s.awakeAskedUs == now);
}
}  // namespace

void Engine::KeepAwake(double withinSeconds) {
  const int64_t until = Time::unscaledTimeUs + Time::ToUs(std::max(0.0, withinSeconds));
  auto& s = E();
  // The earliest deadline wins: a later, slower request must not delay a sooner one.
  if (!AwakeDeadlineOpen(s) || until < s.awakeUntilUs) {
    s.awakeUntilUs = until;
    s.awakeAskedUs = Time::unscaledTimeUs;
  }
}

double Engine::IdleSeconds(double maxSeconds, double pollSeconds) {
  auto& s = E();
  if (s.redrawRequested || Dispatcher::Pending() > 0 || SceneManager::LoadPending()) return 0;
  // Components made during the last step start in the next one.
  for (auto* c : ActiveComponents())
    if (!c->started_) return 0;
  double wait = maxSeconds;
  auto consider = [&wait](double seconds) {
    if (seconds >= 0) wait = std::min(wait, seconds);
  };
  if (AwakeDeadlineOpen(s)) consider((s.awakeUntilUs - Time::unscaledTimeUs) / 1e6);
  consider(Tweens::SecondsUntilMotion());
  consider(RoutineScheduler::SecondsUntilDue(pollSeconds > 0 ? pollSeconds : maxSeconds));
  return std::max(0.0, wait);
}

bool Engine::DrawIfChanged(Renderer& renderer, bool expectChange) {
  auto& s = E();
  bool draw = s.redrawRequested || !s.drawnOnce || s.lastRendererSerial != renderer.Serial();
  if (!draw && (expectChange || s.picture.Kept())) {
    // Asking first would walk the whole frame twice: draw it, and tell by
    // its fingerprint whether it is new (from the kept last frame, a frame
    // that did not change is one copy).
    FrameHashRenderer real(renderer, true);
    Render(real);
    if (real.Hash() == s.lastDrawnHash) return false;
    s.lastDrawnHash = real.Hash();
    ++s.framesDrawn;
    return true;
  }
  if (!draw) {
    FrameHashRenderer probe(renderer, false);
    Render(probe);
    draw = probe.Hash() != s.lastDrawnHash;
  }
  if (!draw) return false;
  FrameHashRenderer real(renderer, true);
  Render(real);
  s.lastDrawnHash = real.Hash();
  s.lastRendererSerial = renderer.Serial();
  s.redrawRequested = false;
  s.drawnOnce = true;
  ++s.framesDrawn;
  return true;
}

uint64_t Engine::FramesDrawn() { return E().framesDrawn; }

bool Engine::BehindBackdrop(const GameObject* g) {
  // Its own drawing tells: every parent, the canvas too, is drawn before any popup.
  const auto& behind = E().behindBackdrop;
  return std::binary_search(behind.begin(), behind.end(), g);
}

size_t Engine::ScreenPictureBytes() { return E().picture.Bytes(); }

size_t Engine::ScreenPictureParts() { return E().picture.LastParts(); }

size_t Engine::BackdropBytes() {
  const auto& b = E().backdrop;
  return b.picture ? SpriteCache::BytesOf(b.size) : 0;
}

void Engine::HandleTap(Vec2 screenPoint, bool fromKeys) {
  InputEvent e;
  e.pos = screenPoint;
  e.fromKeys = fromKeys;
  e.kind = InputEvent::Kind::PointerDown;
  HandleInput(e);
  e.kind = InputEvent::Kind::PointerUp;
  HandleInput(e);
}

void Engine::HandleInput(const InputEvent& ev) {
  // Every event can change what shows (a press, a resize, a lost surface).
  RequestRedraw();
  if (ev.kind == InputEvent::Kind::Expose) return;
  if (ev.kind == InputEvent::Kind::Key || ev.kind == InputEvent::Kind::PadButton) {
    if (ev.kind == InputEvent::Kind::Key) Input::PressKey(ev.key);
    if (Input::keyHandler) Input::keyHandler(ev);
    return;
  }
  if (ev.kind == InputEvent::Kind::Resize) {
    Interpolation::Cut();  // the layout may jump to fit the new shape
    SetScreenSize(ev.pos);
    return;
  }
  if (ev.kind == InputEvent::Kind::Quit) {
    RequestQuit();
    return;
  }
  if (ev.kind == InputEvent::Kind::FocusLost) return SetPaused(true);
  if (ev.kind == InputEvent::Kind::FocusGained) return SetPaused(false);
  Input::mousePosition = ev.pos;
  if (ev.kind == InputEvent::Kind::PointerDown && !ev.fromKeys) Input::navigating = false;
  if (ev.kind == InputEvent::Kind::PointerDown) Input::mouseHeld = true;
  if (ev.kind == InputEvent::Kind::PointerUp) Input::mouseHeld = false;
  if (ev.kind == InputEvent::Kind::Wheel) Input::mouseScrollDelta += ev.wheel;
  if (Input::uiHandler && Input::uiHandler(ev)) return;
  if (ev.kind != InputEvent::Kind::PointerDown || !Camera::main) return;
  if (auto* box = Camera::main->Raycast(ev.pos)) {
    GameObject* g = box->gameObject;
    for (size_t i = 0; i < g->components().size(); ++i) {
      Component* c = g->components()[i].get();
      if (c->isActiveAndEnabled()) c->OnMouseDown();
    }
  }
}

void Engine::SetPaused(bool paused) {
  Broadcast([paused](Component& c) { c.OnApplicationPause(paused); });
  PlayerPrefs::Save();
}

void Engine::Quit() {
  Broadcast([](Component& c) { c.OnApplicationQuit(); });
  PlayerPrefs::Save();
}

bool Engine::QuitRequested() {
  if (QuitSignals::Received()) E().quitRequested = true;
  return E().quitRequested;
}
void Engine::RequestQuit() { E().quitRequested = true; }

void Engine::Reset() {
  RoutineScheduler::StopEverything();
  Tweens::KillAll();
  Pool::Clear();
  Interpolation::Clear();
  for (auto& o : E().objects) GameObject::Destroy(o.get());
  DestroyMarked();
  E().frameEndHooks.clear();
  E().quitRequested = false;
  E().redrawRequested = true;
  E().drawnOnce = false;
  E().awakeUntilUs = -1;
  E().awakeAskedUs = -1;
  ForgetBackdrop();
  E().behindBackdrop.clear();
  E().picture.Forget();
  SceneManager::Clear();
  Camera::main = nullptr;
  Input::uiHandler = nullptr;
  Input::keyHandler = nullptr;
  Input::navigating = false;
  UIFocus::Clear();
  MessageSlot::Reset();
  Button::onAnyClick = nullptr;
  Time::Reset();
}
