/*
 * Plays both advert SDKs inside the game's own window: loads are answered after a delay,
 * full-screen adverts appear as a card with a countdown, and banners as strips along the bottom.
 * The facade forwards to one Impl that holds the state: a mode per format, pending loads, banners
 * and at most one open card. A view component on an overlay root ticks Impl and redraws from it,
 * so load calls create that view first; without it no request would be answered. SDK callbacks are
 * posted to the Dispatcher instead of being called in place, while the facade's onCardShown and
 * onCardClosed hooks run directly.
 */
#include "sdk/ad_network/LocalAdNetwork.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/dispatcher.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/time.hpp"
#include "engine/ui/ui.hpp"
#include "sdk/overlay_canvas.hpp"

namespace sdk {
namespace {
// Must match the number of AdFormat values, because the per-format arrays below are indexed with
// Idx and have no bounds check.
constexpr size_t kFormatCount = 4;
size_t Idx(AdFormat f) { return static_cast<size_t>(f); }
// Loads and countdowns run on unscaled time, kept in microseconds: 2500000 reads here as 2.5.
double NowSeconds() { return static_cast<double>(Time::unscaledTimeUs) / 1e6; }
int64_t NowUs() { return Time::unscaledTimeUs; }

const char* MediationFormatName(AdFormat f) {
  switch (f) {
    case AdFormat::Interstitial: return "INTER";
    case AdFormat::Rewarded: return "REWARDED";
    case AdFormat::Banner: return "BANNER";
    case AdFormat::AppOpen: return "APPOPEN";
  }
  return "";
}

const char* CardKindText(AdFormat f) {
  switch (f) {
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::Rewarded: return "Rewarded video";
    case AdFormat::AppOpen: return "App open";
    case AdFormat::Banner: return "Banner";
  }
  return "";
}

const Color kInk = Color::Hex(0x2B2F3A);
const Color kMuted = Color::Hex(0x6B7280);
const Color kBadge = Color::Hex(0xFFD43B);
const Color kStrip = Color::Hex(0x1E2533);
}  // namespace

// Declared ahead because Impl holds pointers to these classes, while their inline methods need the
// complete Impl.
class LocalAppOpenAd;
class LocalBannerView;
class LocalAdNetworkView;

// ---- Model -------------------------------------------------------------
struct LocalAdNetwork::Impl : std::enable_shared_from_this<LocalAdNetwork::Impl> {
  // One mediation full-screen ad unit. The two flags are independent: asking for a reload while an
  // advert is loaded leaves that advert ready, even if the new load then fails.
  struct Unit {
    bool loaded = false;
    bool pending = false;
    int64_t dueUs = 0;
  };
  // One entry per request, so two loads of the same unit are answered separately, each with its
  // own advert object.
  struct PendingAppOpen {
    std::string unit;
    int64_t dueUs = 0;
    AppOpenLoaded onLoaded;
  };
  // A banner of either SDK. Mediation banners are looked up by unit, direct ones by id, and only
  // direct ones have a view.
  struct Banner {
    int id = 0;
    bool mediation = false;
    std::string unit;
    std::map<std::string, std::string> extras;
    bool pending = false;
    int64_t dueUs = 0;
    bool loaded = false;
    bool wanted = false;  // shown (not hidden) by the game
    // Limits the paid callback to once per successful load; the next load that succeeds clears it.
    bool impressionPaid = false;
    // Weak because the game owns the view, and the view's destructor removes this entry. A strong
    // pointer would keep that destructor from running.
    std::weak_ptr<LocalBannerView> view;
  };
  // The advert on screen. Length and closeEarly are fixed when it opens, so changing the settings
  // afterwards affects the next card, not this one.
  struct Card {
    AdFormat format = AdFormat::Interstitial;
    std::string unit;
    int64_t shownUs = 0;
    float seconds = 5;
    // The countdown ran to its end. For a rewarded card this decides whether closing it pays the
    // reward.
    bool done = false;
    bool closeEarly = false;
    MediationAdInfo info;
    // Set for app-open cards only; it keeps the advert alive while it is on screen, so the closing
    // callback still has its target.
    std::shared_ptr<LocalAppOpenAd> appOpen;
  };

  // Back pointer for the card hooks. The facade clears it in its destructor, so it is checked
  // before each use.
  LocalAdNetwork* facade = nullptr;
  std::array<AdMode, kFormatCount> modes{AdMode::Ready, AdMode::Ready, AdMode::Ready, AdMode::Ready};
  float loadDelay = 0.5f;
  float overlayAspect = OverlayCanvas::kReferenceAspect;
  // In AdFormat order: interstitial 5 s, rewarded 8 s, app-open 5 s.
  std::array<float, kFormatCount> cardSeconds{5, 8, 5, 5};
  float closeEarlySeconds = 1;
  std::array<double, kFormatCount> mediationRevenue{0.004, 0.012, 0, 0.0005};
  // Millionths of a dollar, so 3000 for app-open means $0.003, while the mediation array above is
  // in dollars.
  std::array<int64_t, kFormatCount> directMicros{0, 0, 3000, 2500};
  std::string networkName = "AppLovin";
  std::string networkPlacement;
  bool pausesApp = true;

  std::string sdkKey;
  bool personalised = false;
  bool mediationInitialized = false;
  // Indexed by Slot. A unit's entry appears with its first load and stays, so later loads reuse
  // it.
  std::array<std::map<std::string, Unit>, 2> fullscreen;  // interstitial, rewarded
  std::array<MediationFullscreenCallbacks, 2> fullscreenCallbacks;
  MediationBannerCallbacks bannerCallbacks;
  std::map<std::string, bool> mediationBannerWanted;  // ShowBanner/HideBanner before creation

  std::vector<PendingAppOpen> appOpenLoads;
  // Pointers and references to elements last only until a banner is added or removed.
  std::vector<Banner> banners;
  // Ids are never reused, so a strip kept under an old id cannot be taken for a newer banner's.
  int nextBannerId = 1;
  std::optional<Card> card;

  std::deque<RequestRecord> requests;
  std::deque<HistoryEntry> history;
  LocalAdNetworkView* view = nullptr;

  ~Impl();

  // Appends, then drops the oldest record once there are more than kRecordsKept, so the logs
  // cannot grow without bound.
  template <typename T>
  static void Keep(std::deque<T>& records, T record) {
    records.push_back(std::move(record));
    if (records.size() > kRecordsKept) records.pop_front();
  }
  void Note(AdFormat f, const char* what) { Keep(history, {NowSeconds(), f, what}); }
  // Writes two logs: the request with its details, and a "load_request" entry in the history.
  void Record(AdFormat f, const std::string& unit, bool personal, std::map<std::string, std::string> extras = {}) {
    Keep(requests, {NowSeconds(), f, unit, personal, std::move(extras)});
    Note(f, "load_request");
  }
  // With the default delay of 0.5 s, a request made at 2000000 is due at 2500000. Even with no
  // delay the answer waits for the next tick.
  int64_t Due() const { return NowUs() + Time::ToUs(std::max(0.f, loadDelay)); }
  AdMode ModeOf(AdFormat f) const { return modes[Idx(f)]; }

  // Reads the current revenue and network settings. ShowFullscreen builds one and stores it in the
  // card, so the displayed, paid, reward and hidden callbacks of one showing agree.
  MediationAdInfo Info(AdFormat f, const std::string& unit) const {
    MediationAdInfo info;
    info.adUnitIdentifier = unit;
    info.adFormat = MediationFormatName(f);
    info.networkName = networkName;
    info.networkPlacement = networkPlacement;
    info.revenue = mediationRevenue[Idx(f)];
    info.revenuePrecision = "exact";
    return info;
  }
  DirectAdValue Value(AdFormat f) const {
    return DirectAdValue{directMicros[Idx(f)], DirectAdValue::Precision::Precise, "USD"};
  }

  void EnsureView();
  void SyncView();
  void Tick();

  // Mediation full-screen formats (index 0 interstitial, 1 rewarded).
  static size_t Slot(AdFormat f) { return f == AdFormat::Rewarded ? 1 : 0; }
  void LoadFullscreen(AdFormat f, const std::string& unit);
  bool IsReady(AdFormat f, const std::string& unit) const;
  void ShowFullscreen(AdFormat f, const std::string& unit);

  void ShowAppOpen(const std::shared_ptr<LocalAppOpenAd>& ad);

  Banner* FindBanner(int id) {
    for (auto& b : banners)
      if (b.id == id) return &b;
    return nullptr;
  }
  Banner* FindMediationBanner(const std::string& unit) {
    for (auto& b : banners)
      if (b.mediation && b.unit == unit) return &b;
    return nullptr;
  }
  void LoadBanner(Banner& b);
  void SetBannerWanted(Banner& b, bool wanted);
  void PayBannerIfShown(Banner& b);
  void DestroyBanner(int id);
  bool ClickBanner();

  void OpenCard(Card c);
  bool CloseCard();

 private:
  void TickLoads();
  void TickCard();
};

// ---- Direct network advert objects ---------------------------------------
class LocalAppOpenAd : public DirectAppOpenAd, public std::enable_shared_from_this<LocalAppOpenAd> {
 public:
  LocalAppOpenAd(std::weak_ptr<LocalAdNetwork::Impl> impl, std::string unit)
      : impl_(std::move(impl)), unit_(std::move(unit)) {}
  void Show() override {
    // The game may keep an advert longer than the network; Show then does nothing and reports
    // nothing. shared_from_this needs the advert to be owned by a shared_ptr, as TickLoads creates
    // it.
    if (auto impl = impl_.lock()) impl->ShowAppOpen(shared_from_this());
  }
  // Only blocks later shows; a card already on screen stays open.
  void Destroy() override { destroyed = true; }
  const std::string& unit() const { return unit_; }
  bool destroyed = false;
  bool used = false;

 private:
  std::weak_ptr<LocalAdNetwork::Impl> impl_;
  std::string unit_;
};

// The game's handle to a direct banner. It holds only an id and looks the banner up on every call,
// so calls after Destroy, or after the network is gone, do nothing.
class LocalBannerView : public DirectBannerView {
 public:
  LocalBannerView(std::weak_ptr<LocalAdNetwork::Impl> impl, int id) : impl_(std::move(impl)), id_(id) {}
  // Dropping the last reference also takes the banner off the screen. After an explicit Destroy
  // there is no entry left to erase.
  ~LocalBannerView() override { Destroy(); }
  void LoadAd(const AdRequest& request) override {
    auto impl = impl_.lock();
    auto* b = impl ? impl->FindBanner(id_) : nullptr;
    if (!b) return;
    // The extras are replaced, not merged: a key left out of this request is gone.
    b->extras = request.extras;
    impl->LoadBanner(*b);
  }
  void Show() override { SetWanted(true); }
  void Hide() override { SetWanted(false); }
  void Destroy() override {
    if (auto impl = impl_.lock()) impl->DestroyBanner(id_);
  }

 private:
  void SetWanted(bool wanted) {
    auto impl = impl_.lock();
    if (auto* b = impl ? impl->FindBanner(id_) : nullptr) impl->SetBannerWanted(*b, wanted);
  }
  std::weak_ptr<LocalAdNetwork::Impl> impl_;
  int id_ = 0;
};

// ---- View: the card and the strips on a top UI root ----------------------
class LocalAdNetworkView : public Component {
 public:
  // Weak, since either side may go first: Impl's destructor destroys this root, and OnDestroy
  // clears Impl's pointer when the root goes first.
  std::weak_ptr<LocalAdNetwork::Impl> impl;
  GameObject* card = nullptr;
  Text* countdown = nullptr;
  Image* progress = nullptr;
  // Keyed by banner id. A strip is built the first time its banner is visible and is then switched
  // on and off until the banner is destroyed.
  std::map<int, GameObject*> strips;

  void Update() override {
    // The locked pointer keeps Impl alive through the whole tick.
    if (auto i = impl.lock()) i->Tick();
  }
  void OnDestroy() override {
    // The identity check stops an old view from clearing the pointer to a newer one. With the
    // pointer null, the next load or show builds a new root.
    if (auto i = impl.lock(); i && i->view == this) {
      i->view = nullptr;
      i->card.reset();  // the window went with it
    }
  }

  // Builds the fixed parts once; UpdateCard fills in the countdown text and the bar on each sync.
  void BuildCard(const LocalAdNetwork::Impl::Card& c) {
    card = UI::CreateOverlay(gameObject, "AdCard", Color{0.04f, 0.05f, 0.09f, 0.92f});
    GameObject* panel =
        UI::CreatePanel(card, "AdPanel", AnchorPreset::MiddleCenter, {0, 0}, {880, 1320}, Color{1, 1, 1, 1}, 40);
    panel->GetComponent<Image>()->SetShadow({0, 12}, Color{0, 0, 0, 0.35f}, 24);
    GameObject* badge = UI::CreatePanel(panel, "AdBadge", AnchorPreset::TopLeft, {40, 40}, {96, 56}, kBadge, 14);
    UI::CreateText(badge, "Text", "Ad", AnchorPreset::StretchAll, {0, 0}, {0, 0}, 32, kInk, TextAlign::Center, true);
    UI::CreateText(panel, "AdTitle", "Advertisement", AnchorPreset::TopCenter, {0, 110}, {800, 90}, 64, kInk,
                   TextAlign::Center, true);
    UI::CreateText(panel, "AdKind", CardKindText(c.format), AnchorPreset::TopCenter, {0, 205}, {800, 56}, 36, kMuted);
    GameObject* art = UI::CreatePanel(panel, "AdArt", AnchorPreset::MiddleCenter, {0, 20}, {720, 620}, Color{}, 32);
    art->GetComponent<Image>()->SetGradient(Color::Hex(0x5EC8F8), Color::Hex(0x2E3A9E), 32);
    UI::CreateText(art, "Play", "\u25B6", AnchorPreset::MiddleCenter, {0, -40}, {300, 260}, 200, Color{1, 1, 1, 0.95f});
    UI::CreateText(art, "Tagline", "Tintloop Ads", AnchorPreset::BottomCenter, {0, -50}, {640, 70}, 48,
                   Color{1, 1, 1, 1}, TextAlign::Center, true);
    countdown = UI::CreateText(panel, "AdCountdown", "", AnchorPreset::BottomCenter, {0, -170}, {800, 70}, 44, kInk,
                               TextAlign::Center, true)
                    ->GetComponent<Text>();
    countdown->autoShrink = true;  // the longer closing line stays on its one line, above the bar
    UI::CreatePanel(panel, "AdProgressBack", AnchorPreset::BottomCenter, {0, -110}, {720, 24}, Color::Hex(0xE3E6EC),
                    12);
    progress = UI::CreatePanel(panel, "AdProgress", AnchorPreset::BottomCenter, {0, -110}, {720, 24},
                               Color::Hex(0x34C46A), 12)
                   ->GetComponent<Image>();
    progress->fillMethod = FillMethod::Horizontal;
    progress->fillAmount = 0;
    UI::ButtonStyle closeStyle = UI::SecondaryButton();
    closeStyle.radius = 60;
    closeStyle.fontSize = 56;
    closeStyle.edge = 0;
    // The handler lives in the UI tree. A strong pointer there would keep Impl alive, and Impl's
    // destructor, which removes that tree, would never run.
    std::weak_ptr<LocalAdNetwork::Impl> weak = impl;
    // The button works from the first moment. Closing a rewarded card before its countdown ends
    // simply gives no reward.
    UI::CreateButton(card, LocalAdNetwork::kCloseButtonName, "\u2715", AnchorPreset::TopRight, {-48, 96}, {120, 120},
                     closeStyle, [weak] {
                       if (auto i = weak.lock()) i->CloseCard();
                     });
  }

  // For a 5 s card 1.2 s after opening, 3.8 s are left, the text says 4 s and the bar is filled to
  // 0.24.
  void UpdateCard(const LocalAdNetwork::Impl::Card& c) {
    float elapsed = static_cast<float>(NowUs() - c.shownUs) / 1e6f;
    float left = std::max(0.f, c.seconds - elapsed);
    // Rounded up, so the text reads 1 s through the last second and does not reach 0 early.
    int whole = static_cast<int>(std::ceil(left));
    if (countdown) {
      if (c.format == AdFormat::Rewarded)
        countdown->text = c.done ? "Reward earned! Tap \u2715 to collect" : "Reward in " + std::to_string(whole) + " s";
      else
        countdown->text = c.done ? "Thanks for watching. Tap \u2715 to continue" : "Ad ends in " + std::to_string(whole) + " s";
    }
    // A card of zero length shows a full bar and avoids the division by zero.
    if (progress) progress->fillAmount = c.seconds > 0 ? std::clamp(elapsed / c.seconds, 0.f, 1.f) : 1.f;
  }

  // The text and the bar are children of the card, so their pointers are cleared with it;
  // UpdateCard checks them for null.
  void DropCard() {
    if (card) GameObject::Destroy(card);
    card = nullptr;
    countdown = nullptr;
    progress = nullptr;
  }

  GameObject* BuildStrip(const LocalAdNetwork::Impl::Banner& b) {
    const char* name = b.mediation ? "MediationBanner" : "AdBanner";
    GameObject* strip = UI::CreatePanel(gameObject, name, AnchorPreset::BottomStretch, {0, 0},
                                        {0, LocalAdNetwork::kBannerHeight}, kStrip);
    GameObject* badge =
        UI::CreatePanel(strip, "AdBadge", AnchorPreset::MiddleLeft, {32, 0}, {84, 52}, kBadge, 12);
    UI::CreateText(badge, "Text", "Ad", AnchorPreset::StretchAll, {0, 0}, {0, 0}, 30, kInk, TextAlign::Center, true);
    UI::CreateText(strip, "Text", "Advertisement \u00B7 Tintloop Ads", AnchorPreset::StretchAll, {40, 0}, {-240, 0},
                   36, Color{1, 1, 1, 1}, TextAlign::Center, true);
    // Mediation banners have no opened or closed callbacks to deliver, so their strips get no
    // button.
    if (!b.mediation) {
      std::weak_ptr<LocalAdNetwork::Impl> weak = impl;
      auto* button = strip->AddComponent<Button>();
      button->transition = ButtonTransition::ColorTint;
      button->navigable = false;  // an advert is tapped on purpose, never reached by Tab
      button->AddListener([weak] {
        if (auto i = weak.lock()) i->ClickBanner();
      });
    }
    return strip;
  }

  // Brings the UI in line with the model and may run any number of times. A card is built only
  // when none is up, so a closed card must be synced away before another opens; otherwise the new
  // advert would appear under the old one's labels.
  void Sync(LocalAdNetwork::Impl& m) {
    // Card.
    if (m.card && !card) BuildCard(*m.card);
    if (!m.card && card) DropCard();
    if (m.card) UpdateCard(*m.card);
    // Strips: direct banner at the very bottom, a mediation banner above it.
    for (auto it = strips.begin(); it != strips.end();) {
      if (!m.FindBanner(it->first)) {
        GameObject::Destroy(it->second);
        it = strips.erase(it);
      } else {
        ++it;
      }
    }
    // Counts visible strips only, so a hidden banner leaves no gap. With one direct and one
    // mediation banner showing, they get y = 0 and y = -kBannerHeight, negative being up.
    float offset = 0;
    for (bool mediation : {false, true}) {
      for (auto& b : m.banners) {
        if (b.mediation != mediation) continue;
        bool shown = b.loaded && b.wanted;
        auto it = strips.find(b.id);
        if (!shown) {
          // Hidden but kept for reuse. A banner that is loading again also ends up here, because
          // LoadBanner clears its loaded flag.
          if (it != strips.end()) it->second->SetActive(false);
          continue;
        }
        if (it == strips.end()) it = strips.emplace(b.id, BuildStrip(b)).first;
        it->second->SetActive(true);
        RectTransform::Of(it->second)->anchoredPosition = {0, -offset};
        offset += LocalAdNetwork::kBannerHeight;
      }
    }
  }
};

LocalAdNetwork::Impl::~Impl() {
  // The view's pointer is cleared before its root is destroyed, so a late Update or OnDestroy
  // finds no Impl.
  if (view) {
    view->impl.reset();
    GameObject::Destroy(view->gameObject);
  }
}

void LocalAdNetwork::Impl::EnsureView() {
  // Makes the call cheap to repeat, so load and show paths can all start with it.
  if (view) return;
  // Added after its canvas fit, so the canvas is matched before each sync.
  GameObject* root = OverlayCanvas::Create(kRootName, kUiOrder, overlayAspect);
  auto* v = root->AddComponent<LocalAdNetworkView>();
  // Works only while a shared_ptr owns Impl, as the facade arranges, so EnsureView must not be
  // called from Impl's constructor.
  v->impl = weak_from_this();
  view = v;
}

void LocalAdNetwork::Impl::SyncView() {
  if (view) view->Sync(*this);
}

// Drawing comes last, so a load answered or a countdown finished in this tick shows in the same
// frame.
void LocalAdNetwork::Impl::Tick() {
  TickLoads();
  TickCard();
  SyncView();
}

// Answers the loads that are due. The mode is read now, not when the request was made: a load
// asked for under None stays pending and is answered on the first tick after the mode changes, if
// its delay is over.
void LocalAdNetwork::Impl::TickLoads() {
  const int64_t now = NowUs();
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded}) {
    auto& callbacks = fullscreenCallbacks[Slot(f)];
    for (auto& [unit, u] : fullscreen[Slot(f)]) {
      if (!u.pending || now < u.dueUs || ModeOf(f) == AdMode::None) continue;
      // Cleared before the outcome is chosen, so one request gets one answer, whether it loads or
      // fails.
      u.pending = false;
      if (ModeOf(f) == AdMode::FailLoad) {
        Note(f, "load_failed");
        // The callback is copied into the task, so replacing the callbacks before it runs does not
        // affect this answer. unit is a structured binding, hence the capture with an initialiser.
        if (auto cb = callbacks.onLoadFailed)
          Dispatcher::Post([cb, unit = unit] { cb(unit, MediationErrorInfo{-5001, "Failed to load (fail_load)"}); });
        continue;
      }
      u.loaded = true;
      Note(f, "loaded");
      if (auto cb = callbacks.onLoaded) Dispatcher::Post([cb, unit = unit, info = Info(f, unit)] { cb(unit, info); });
    }
  }

  const AdMode appOpenMode = ModeOf(AdFormat::AppOpen);
  // Due requests are first moved out of the queue, keeping their order, and then answered from
  // this list.
  std::vector<PendingAppOpen> answered;
  for (auto it = appOpenLoads.begin(); it != appOpenLoads.end();) {
    if (now < it->dueUs || appOpenMode == AdMode::None) {
      ++it;
      continue;
    }
    answered.push_back(std::move(*it));
    it = appOpenLoads.erase(it);
  }
  for (auto& p : answered) {
    if (appOpenMode == AdMode::FailLoad) {
      Note(AdFormat::AppOpen, "load_failed");
      // The callback gets either an advert or an error, never both: here a null advert with an
      // error, below an advert with nullopt.
      if (p.onLoaded)
        Dispatcher::Post([cb = p.onLoaded] { cb(nullptr, DirectAdError{3, "No fill (fail_load)"}); });
      continue;
    }
    Note(AdFormat::AppOpen, "loaded");
    // The task's copy of the pointer keeps the new advert alive until the game receives it. With
    // no callback it is dropped at once.
    auto ad = std::make_shared<LocalAppOpenAd>(weak_from_this(), p.unit);
    if (p.onLoaded) Dispatcher::Post([cb = p.onLoaded, ad] { cb(ad, std::nullopt); });
  }

  const AdMode bannerMode = ModeOf(AdFormat::Banner);
  for (auto& b : banners) {
    if (!b.pending || now < b.dueUs || bannerMode == AdMode::None) continue;
    b.pending = false;
    if (bannerMode == AdMode::FailLoad) {
      Note(AdFormat::Banner, "load_failed");
      // A mediation banner has an empty view and no load-failed callback, so its failure appears
      // only in the history.
      if (auto v = b.view.lock(); v && v->OnBannerAdLoadFailed)
        Dispatcher::Post([cb = v->OnBannerAdLoadFailed] { cb(DirectAdError{3, "No fill (fail_load)"}); });
      continue;
    }
    b.loaded = true;
    // A fresh load is a new impression, so it may be paid again.
    b.impressionPaid = false;
    Note(AdFormat::Banner, "loaded");
    if (b.mediation) {
      if (auto cb = bannerCallbacks.onLoaded)
        Dispatcher::Post([cb, unit = b.unit, info = Info(AdFormat::Banner, b.unit)] { cb(unit, info); });
    } else if (auto v = b.view.lock(); v && v->OnBannerAdLoaded) {
      Dispatcher::Post([cb = v->OnBannerAdLoaded] { cb(); });
    }
    // Comes after the loaded callback is posted, so a banner that is already wanted queues loaded
    // before paid.
    PayBannerIfShown(b);
  }
}

void LocalAdNetwork::Impl::TickCard() {
  if (!card) return;
  float elapsed = static_cast<float>(NowUs() - card->shownUs) / 1e6f;
  // Closes at whichever comes first, the early limit or the card's own length: a 5 s card closes
  // at the default 1 s, a 0.5 s card at 0.5 s. Such a card never becomes done, so it pays no
  // reward.
  if (card->closeEarly && (elapsed >= closeEarlySeconds || elapsed >= card->seconds)) {
    CloseCard();
    return;
  }
  // An ordinary card stays up after its countdown, waiting for CloseCard.
  if (!card->done && elapsed >= card->seconds) card->done = true;
}

void LocalAdNetwork::Impl::LoadFullscreen(AdFormat f, const std::string& unit) {
  EnsureView();
  Record(f, unit, personalised);
  // Creates the entry on the first load. A repeat while one is pending restarts the delay, and the
  // two requests then get a single answer.
  auto& u = fullscreen[Slot(f)][unit];
  u.pending = true;
  u.dueUs = Due();
}

bool LocalAdNetwork::Impl::IsReady(AdFormat f, const std::string& unit) const {
  // Under None even a loaded advert reports not ready. Its flag is kept, so it is ready again once
  // the mode changes back.
  if (ModeOf(f) == AdMode::None) return false;
  const auto& units = fullscreen[Slot(f)];
  auto it = units.find(unit);
  return it != units.end() && it->second.loaded;
}

// Either opens the card or posts one display failure. The tests run in order: another card on
// screen, nothing ready, then the fail_show mode.
void LocalAdNetwork::Impl::ShowFullscreen(AdFormat f, const std::string& unit) {
  EnsureView();
  auto& callbacks = fullscreenCallbacks[Slot(f)];
  MediationAdInfo info = Info(f, unit);
  auto fail = [&](int code, const char* message) {
    Note(f, "show_failed");
    if (auto cb = callbacks.onDisplayFailed)
      Dispatcher::Post([cb, unit, info, code, message] { cb(unit, MediationErrorInfo{code, message}, info); });
  };
  // Returns before the loaded flag is touched, so an advert blocked by another card can still be
  // shown later.
  if (card) return fail(-23, "Another advert is on screen");
  if (!IsReady(f, unit)) return fail(-24, "No advert is ready");
  // The advert is used up before the mode is tested, so a show that fails through fail_show also
  // needs a new load.
  fullscreen[Slot(f)][unit].loaded = false;
  if (ModeOf(f) == AdMode::FailShow) return fail(-5201, "Failed to display (fail_show)");

  Card c;
  c.format = f;
  c.unit = unit;
  c.info = info;
  OpenCard(std::move(c));
  if (auto cb = callbacks.onDisplayed) Dispatcher::Post([cb, unit, info] { cb(unit, info); });
  Note(f, "paid");
  if (auto cb = callbacks.onRevenuePaid) Dispatcher::Post([cb, unit, info] { cb(unit, info); });
  // Queued after the displayed and paid callbacks.
  if (pausesApp) Dispatcher::Post([] { Engine::SetPaused(true); });
}

void LocalAdNetwork::Impl::ShowAppOpen(const std::shared_ptr<LocalAppOpenAd>& ad) {
  EnsureView();
  auto fail = [&](const char* message) {
    Note(AdFormat::AppOpen, "show_failed");
    // The task holds the advert itself and looks at its callback when it runs, unlike the
    // mediation tasks, which copy the callback when they are posted.
    Dispatcher::Post([ad, message] {
      if (ad->OnAdFullScreenContentFailed) ad->OnAdFullScreenContentFailed(DirectAdError{1, message});
    });
  };
  if (ad->destroyed || ad->used) return fail("The advert was already used or destroyed");
  if (card) return fail("Another advert is on screen");
  // Set after the card test and before the mode test: an advert blocked by another card can be
  // tried again, one refused by fail_show cannot.
  ad->used = true;
  if (ModeOf(AdFormat::AppOpen) == AdMode::FailShow) return fail("Failed to present (fail_show)");

  Card c;
  c.format = AdFormat::AppOpen;
  c.unit = ad->unit();
  c.appOpen = ad;
  OpenCard(std::move(c));
  DirectAdValue value = Value(AdFormat::AppOpen);
  Dispatcher::Post([ad] {
    if (ad->OnAdFullScreenContentOpened) ad->OnAdFullScreenContentOpened();
  });
  Dispatcher::Post([ad] {
    if (ad->OnAdImpressionRecorded) ad->OnAdImpressionRecorded();
  });
  Note(AdFormat::AppOpen, "paid");
  Dispatcher::Post([ad, value] {
    if (ad->OnAdPaid) ad->OnAdPaid(value);
  });
  if (pausesApp) Dispatcher::Post([] { Engine::SetPaused(true); });
}

// Shared by both SDKs; the caller has already checked that no card is open.
void LocalAdNetwork::Impl::OpenCard(Card c) {
  c.shownUs = NowUs();
  c.seconds = cardSeconds[Idx(c.format)];
  c.closeEarly = ModeOf(c.format) == AdMode::CloseEarly;
  // Copied first, because c is moved from on the next line and the format is needed after that.
  const AdFormat f = c.format;
  card = std::move(c);
  Note(f, "shown");
  // Draws the card now instead of at the next tick, so the window is up when the hook below runs.
  SyncView();
  if (facade && facade->onCardShown) facade->onCardShown(f);
}

// Ends the card for the close button, the early close and the facade alike. Returns false, with no
// callbacks, when nothing is open.
bool LocalAdNetwork::Impl::CloseCard() {
  if (!card) return false;
  // Taken out and cleared first, so everything below, hooks included, already sees no card on
  // screen.
  Card c = std::move(*card);
  card.reset();
  // A tap in the frame the countdown ends still counts as watched to the end.
  if (!c.closeEarly && static_cast<float>(NowUs() - c.shownUs) / 1e6f >= c.seconds) c.done = true;
  Note(c.format, "closed");
  const std::string unit = c.unit;
  const MediationAdInfo info = c.info;
  if (c.format == AdFormat::AppOpen) {
    auto ad = c.appOpen;
    Dispatcher::Post([ad] {
      if (ad && ad->OnAdFullScreenContentClosed) ad->OnAdFullScreenContentClosed();
    });
  } else {
    auto& callbacks = fullscreenCallbacks[Slot(c.format)];
    // Reward and hidden are separate callbacks, with the reward queued first. A rewarded card
    // closed early posts hidden alone.
    if (c.format == AdFormat::Rewarded && c.done) {
      Note(c.format, "reward");
      if (auto cb = callbacks.onReceivedReward)
        Dispatcher::Post([cb, unit, info] { cb(unit, MediationReward{"reward", 1}, info); });
    }
    if (auto cb = callbacks.onHidden) Dispatcher::Post([cb, unit, info] { cb(unit, info); });
  }
  // Removes the old window before the hook runs, so a card opened from the hook gets its own.
  SyncView();
  if (facade && facade->onCardClosed) facade->onCardClosed(c.format);
  if (pausesApp) Dispatcher::Post([] { Engine::SetPaused(false); });
  return true;
}

void LocalAdNetwork::Impl::LoadBanner(Banner& b) {
  EnsureView();
  // Mediation banners follow the consent setting. A direct request counts as personalised unless
  // its extras hold "npa" with exactly "1"; a missing key or another value leaves it personalised.
  bool personal = b.mediation ? personalised : !(b.extras.count("npa") && b.extras.at("npa") == "1");
  Record(AdFormat::Banner, b.unit, personal, b.extras);
  b.pending = true;
  // Unlike a full-screen unit, a banner loses its old advert as soon as a reload starts, and its
  // strip is hidden until the answer.
  b.loaded = false;
  b.dueUs = Due();
  SyncView();
}

void LocalAdNetwork::Impl::SetBannerWanted(Banner& b, bool wanted) {
  b.wanted = wanted;
  // Covers a banner that finished loading while hidden: its impression is paid now, when it first
  // becomes visible.
  PayBannerIfShown(b);
  SyncView();
}

// Called both when a load succeeds and when visibility changes, so whichever comes second triggers
// the payment. Hiding and showing the same advert again pays nothing more.
void LocalAdNetwork::Impl::PayBannerIfShown(Banner& b) {
  if (!b.loaded || !b.wanted || b.impressionPaid) return;
  b.impressionPaid = true;
  Note(AdFormat::Banner, "paid");
  if (b.mediation) {
    if (auto cb = bannerCallbacks.onRevenuePaid)
      Dispatcher::Post([cb, unit = b.unit, info = Info(AdFormat::Banner, b.unit)] { cb(unit, info); });
  } else if (auto v = b.view.lock(); v && v->OnAdPaid) {
    Dispatcher::Post([cb = v->OnAdPaid, value = Value(AdFormat::Banner)] { cb(value); });
  }
}

// Erasing shifts the later banners, so any Banner pointer held by a caller is invalid afterwards.
// An unknown id changes nothing.
void LocalAdNetwork::Impl::DestroyBanner(int id) {
  banners.erase(std::remove_if(banners.begin(), banners.end(), [id](const Banner& b) { return b.id == id; }),
                banners.end());
  SyncView();
}

// Acts on the first direct banner that is loaded and wanted. Returns false when there is none or
// its view is already gone.
bool LocalAdNetwork::Impl::ClickBanner() {
  for (auto& b : banners) {
    if (b.mediation || !b.loaded || !b.wanted) continue;
    auto v = b.view.lock();
    if (!v) return false;
    // The advert page opens and, in this window, closes again at once.
    Dispatcher::Post([v] {
      if (v->OnAdFullScreenContentOpened) v->OnAdFullScreenContentOpened();
    });
    Dispatcher::Post([v] {
      if (v->OnAdFullScreenContentClosed) v->OnAdFullScreenContentClosed();
    });
    return true;
  }
  return false;
}

// ---- Facade ------------------------------------------------------------
LocalAdNetwork::LocalAdNetwork() : impl_(std::make_shared<Impl>()) { impl_->facade = this; }
// A locked pointer, such as the one held during a tick, can keep Impl alive a little longer than
// the facade; the hooks are then skipped.
LocalAdNetwork::~LocalAdNetwork() { impl_->facade = nullptr; }

// Loads already waiting follow the new mode at the next tick, but a card on screen keeps what it
// opened with.
void LocalAdNetwork::SetMode(AdFormat format, AdMode mode) { impl_->modes[Idx(format)] = mode; }
AdMode LocalAdNetwork::Mode(AdFormat format) const { return impl_->ModeOf(format); }
void LocalAdNetwork::SetLoadDelay(float seconds) { impl_->loadDelay = std::max(0.f, seconds); }
void LocalAdNetwork::SetOverlayAspect(float heightFromAspect) {
  // Stored for a view created later, and applied at once below if one exists.
  impl_->overlayAspect = heightFromAspect;
  if (auto* fit = impl_->view ? impl_->view->gameObject->GetComponent<OverlayCanvas>() : nullptr) {
    fit->heightFromAspect = heightFromAspect;
    fit->Fit();
  }
}
void LocalAdNetwork::SetCardSeconds(AdFormat format, float seconds) {
  // Negative lengths become 0, which gives a card that counts as finished straight away.
  impl_->cardSeconds[Idx(format)] = std::max(0.f, seconds);
}
void LocalAdNetwork::SetCloseEarlySeconds(float seconds) { impl_->closeEarlySeconds = std::max(0.f, seconds); }
void LocalAdNetwork::SetMediationRevenue(AdFormat format, double dollars) {
  impl_->mediationRevenue[Idx(format)] = dollars;
}
void LocalAdNetwork::SetDirectRevenueMicros(AdFormat format, int64_t micros) {
  impl_->directMicros[Idx(format)] = micros;
}
void LocalAdNetwork::SetMediationNetwork(const std::string& networkName, const std::string& networkPlacement) {
  impl_->networkName = networkName;
  impl_->networkPlacement = networkPlacement;
}
void LocalAdNetwork::SetPausesApp(bool pauses) { impl_->pausesApp = pauses; }

bool LocalAdNetwork::IsCardShowing() const { return impl_->card.has_value(); }

// A snapshot worked out at the time of the call: 1.2 s into a 5 s card it reports 3.8 s left, and
// never less than 0.
std::optional<LocalAdNetwork::CardInfo> LocalAdNetwork::Card() const {
  if (!impl_->card) return std::nullopt;
  const auto& c = *impl_->card;
  float elapsed = static_cast<float>(NowUs() - c.shownUs) / 1e6f;
  return CardInfo{c.format, c.unit, c.seconds, std::max(0.f, c.seconds - elapsed), c.done};
}

bool LocalAdNetwork::CloseCard() { return impl_->CloseCard(); }

std::vector<LocalAdNetwork::BannerInfo> LocalAdNetwork::Banners() const {
  std::vector<BannerInfo> out;
  // Visible means loaded and wanted, the same test Sync uses to show a strip.
  for (auto& b : impl_->banners) out.push_back({b.mediation, b.unit, b.loaded, b.loaded && b.wanted, b.extras, b.id});
  return out;
}

bool LocalAdNetwork::IsBannerShowing() const { return VisibleBannerHeight() > 0; }

// Total height of the stacked strips in canvas units, not pixels; a direct and a mediation banner
// together give twice kBannerHeight.
float LocalAdNetwork::VisibleBannerHeight() const {
  float h = 0;
  for (auto& b : impl_->banners)
    if (b.loaded && b.wanted) h += kBannerHeight;
  return h;
}

bool LocalAdNetwork::ClickBanner() { return impl_->ClickBanner(); }
const std::deque<LocalAdNetwork::RequestRecord>& LocalAdNetwork::Requests() const { return impl_->requests; }
const std::deque<LocalAdNetwork::HistoryEntry>& LocalAdNetwork::History() const { return impl_->history; }
void LocalAdNetwork::ClearHistory() {
  impl_->history.clear();
  impl_->requests.clear();
}

nlohmann::ordered_json LocalAdNetwork::StateJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  if (auto c = Card()) {
    j["card"] = {{"format", ToText(c->format)},
                 {"ad_unit", c->adUnitId},
                 {"seconds", c->seconds},
                 {"seconds_left", c->secondsLeft},
                 {"countdown_done", c->countdownDone}};
  } else {
    // The key is written even with no card, so readers can test for null.
    j["card"] = nullptr;
  }
  j["banners"] = nlohmann::ordered_json::array();
  for (auto& b : Banners()) {
    nlohmann::ordered_json extras = nlohmann::ordered_json::object();
    for (auto& [k, v] : b.extras) extras[k] = v;
    j["banners"].push_back({{"id", b.id},
                            {"sdk", b.mediation ? "mediation" : "direct"},
                            {"ad_unit", b.adUnitId},
                            {"loaded", b.loaded},
                            {"visible", b.visible},
                            {"extras", extras}});
  }
  nlohmann::ordered_json modes = nlohmann::ordered_json::object();
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen, AdFormat::Banner})
    modes[ToText(f)] = ToText(Mode(f));
  j["modes"] = modes;
  return j;
}

// ---- MediationAdSdk ----
void LocalAdNetwork::SetSdkKey(const std::string& key) { impl_->sdkKey = key; }
void LocalAdNetwork::SetHasUserConsent(bool personalised) { impl_->personalised = personalised; }

void LocalAdNetwork::InitializeSdk(std::function<void()> onInitialized) {
  // An empty key only logs a warning; initialisation goes on.
  if (impl_->sdkKey.empty()) Debug::LogWarning("LocalAdNetwork: mediation SDK started without an SDK key");
  std::weak_ptr<Impl> weak = impl_;
  Dispatcher::Post([weak, cb = std::move(onInitialized)] {
    // Set in the same task just before the callback, so IsInitialized is already true when the
    // game's code runs.
    if (auto i = weak.lock()) i->mediationInitialized = true;
    if (cb) cb();
  });
}

bool LocalAdNetwork::IsInitialized() const { return impl_->mediationInitialized; }

void LocalAdNetwork::SetInterstitialCallbacks(MediationFullscreenCallbacks callbacks) {
  // Replaces the whole set; slots 0 and 1 here must agree with Slot.
  impl_->fullscreenCallbacks[0] = std::move(callbacks);
}
void LocalAdNetwork::LoadInterstitial(const std::string& adUnitId) {
  impl_->LoadFullscreen(AdFormat::Interstitial, adUnitId);
}
bool LocalAdNetwork::IsInterstitialReady(const std::string& adUnitId) const {
  return impl_->IsReady(AdFormat::Interstitial, adUnitId);
}
void LocalAdNetwork::ShowInterstitial(const std::string& adUnitId) {
  impl_->ShowFullscreen(AdFormat::Interstitial, adUnitId);
}

void LocalAdNetwork::SetRewardedCallbacks(MediationFullscreenCallbacks callbacks) {
  impl_->fullscreenCallbacks[1] = std::move(callbacks);
}
void LocalAdNetwork::LoadRewardedAd(const std::string& adUnitId) { impl_->LoadFullscreen(AdFormat::Rewarded, adUnitId); }
bool LocalAdNetwork::IsRewardedAdReady(const std::string& adUnitId) const {
  return impl_->IsReady(AdFormat::Rewarded, adUnitId);
}
void LocalAdNetwork::ShowRewardedAd(const std::string& adUnitId) {
  impl_->ShowFullscreen(AdFormat::Rewarded, adUnitId);
}

void LocalAdNetwork::SetBannerCallbacks(MediationBannerCallbacks callbacks) {
  impl_->bannerCallbacks = std::move(callbacks);
}

void LocalAdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition) {
  auto& m = *impl_;
  // A unit has at most one mediation banner, so creating it again replaces the old one along with
  // its strip.
  if (m.FindMediationBanner(adUnitId)) m.DestroyBanner(m.FindMediationBanner(adUnitId)->id);
  Impl::Banner b;
  b.id = m.nextBannerId++;
  b.mediation = true;
  b.unit = adUnitId;
  // The last ShowBanner or HideBanner for the unit decides, even if it came before the banner
  // existed. Without one, the banner starts hidden.
  auto wanted = m.mediationBannerWanted.find(adUnitId);
  b.wanted = wanted != m.mediationBannerWanted.end() && wanted->second;
  m.banners.push_back(b);
  // Loads the element inside the vector, because push_back stored a copy and changes to b would be
  // lost.
  m.LoadBanner(m.banners.back());
}

void LocalAdNetwork::ShowBanner(const std::string& adUnitId) {
  // Remembered whether or not the banner exists, so it also applies to a later CreateBanner.
  impl_->mediationBannerWanted[adUnitId] = true;
  if (auto* b = impl_->FindMediationBanner(adUnitId)) impl_->SetBannerWanted(*b, true);
}

void LocalAdNetwork::HideBanner(const std::string& adUnitId) {
  impl_->mediationBannerWanted[adUnitId] = false;
  if (auto* b = impl_->FindMediationBanner(adUnitId)) impl_->SetBannerWanted(*b, false);
}

// ---- DirectAdSdk ----
void LocalAdNetwork::Initialize(std::function<void()> onComplete) {
  Dispatcher::Post([cb = std::move(onComplete)] {
    if (cb) cb();
  });
}

void LocalAdNetwork::LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation, const AdRequest& request,
                                   AppOpenLoaded onLoaded) {
  auto& m = *impl_;
  m.EnsureView();
  bool personal = !(request.extras.count("npa") && request.extras.at("npa") == "1");
  m.Record(AdFormat::AppOpen, adUnitId, personal, request.extras);
  // The delay starts now; TickLoads makes the advert object when the request falls due.
  m.appOpenLoads.push_back({adUnitId, m.Due(), std::move(onLoaded)});
}

DirectAdSize LocalAdNetwork::AnchoredAdaptiveBannerSize(ScreenOrientation, int width) {
  // The strip is kBannerHeight units of the 1080 x 1920 reference canvas, as
  // the view draws it: by the width, or by the height on a wide window.
  const Vec2 screen = Engine::ScreenSize();
  const bool byHeight = CanvasScaler::MatchForAspect(screen, impl_->overlayAspect) > 0;
  // At a width of 540 the scale is 0.5, giving half of kBannerHeight in pixels. When height
  // decides, a screen 1080 high gives 1080 / 1920 = 0.5625.
  const double scale = byHeight ? screen.y / 1920.0 : width / 1080.0;
  return DirectAdSize{width, static_cast<int>(std::lround(scale * kBannerHeight))};
}

// Only registers the banner: nothing is requested or drawn until the game calls LoadAd on the
// view. The size and position arguments are ignored, since strips have a fixed height and place.
std::shared_ptr<DirectBannerView> LocalAdNetwork::CreateBannerView(const std::string& adUnitId, DirectAdSize,
                                                                   AdPosition) {
  auto& m = *impl_;
  Impl::Banner b;
  b.id = m.nextBannerId++;
  b.unit = adUnitId;
  b.wanted = true;  // a direct banner shows itself once loaded unless hidden
  auto view = std::make_shared<LocalBannerView>(impl_, b.id);
  // Stored before the push, because the vector takes a copy. The returned pointer is the only
  // owner, so a game that drops it loses the banner.
  b.view = view;
  m.banners.push_back(b);
  return view;
}

}  // namespace sdk
