/*
 * Keeps the service implementations, data folder, device id and remote-config override in one
 * static Registry that the Services methods share. Init installs fresh local services and opens
 * the event sink. The accessors return what sits in a slot and build the local implementation when
 * it is empty, while the Set methods replace a slot. The device id is cached until Init or
 * ResetForTests clears it.
 */
#include "sdk/services.hpp"

#include <cctype>
#include <filesystem>
#include <random>

#include "engine/files.hpp"
#include "engine/log.hpp"
#include "sdk/event_sink.hpp"
#include "sdk/local_services.hpp"
#include "sdk/remote_config_sdk.hpp"

namespace sdk {
namespace {
struct Registry {
  std::string dataDir;
  std::string remoteSource;
  std::string deviceId;
  std::unique_ptr<AnalyticsSdk> analytics;
  std::unique_ptr<AttributionSdk> attribution;
  std::unique_ptr<SocialSdk> social;
  std::unique_ptr<RemoteConfigSdk> remoteConfig;
};
Registry& R() {
  static Registry r;
  return r;
}

// Replaces all four slots: implementations installed earlier are destroyed, and references the
// accessors gave out to them dangle. Install a substitute after Init, not before.
void FreshLocals() {
  auto& r = R();
  r.analytics = std::make_unique<LocalAnalytics>();
  r.attribution = std::make_unique<LocalAttribution>();
  r.social = std::make_unique<LocalSocial>();
  r.remoteConfig = std::make_unique<LocalRemoteConfig>();
}

template <class T, class U>
U& Lazy(std::unique_ptr<U>& slot) {
  // Covers use before Init and a Set method given a null pointer: the next access builds the local
  // service.
  if (!slot) slot = std::make_unique<T>();
  return *slot;
}
}  // namespace

void Services::Init(const std::string& dataDir) {
  R().dataDir = dataDir;
  // The cached id belongs to the previous folder; clearing it makes the next DeviceId call look in
  // the new one.
  R().deviceId.clear();
  FreshLocals();
  EventSink::Open(dataDir);
}

const std::string& Services::DataDir() { return R().dataDir; }

namespace {
std::string NewDeviceId() {
  std::random_device rd;
  std::mt19937_64 gen((static_cast<uint64_t>(rd()) << 32) ^ rd());
  const char* hex = "0123456789abcdef";
  std::string id;
  // Each draw keeps its low four bits, 0 to 15, to pick one digit; 32 draws give the length
  // IsDeviceId demands.
  for (int i = 0; i < 32; ++i) id += hex[gen() & 15];
  return id;
}

bool IsDeviceId(const std::string& s) {
  if (s.size() != 32) return false;
  for (char c : s)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}
}  // namespace

std::string Services::DeviceId() {
  auto& r = R();
  if (!r.deviceId.empty()) return r.deviceId;
  std::string path = r.dataDir.empty() ? "" : (std::filesystem::path(r.dataDir) / "device_id").string();
  if (!path.empty()) {
    if (auto text = Files::ReadAll(path)) {
      // Cuts off the line end that the write below adds; without one, find_first_of gives npos and
      // substr keeps the whole text.
      std::string id = text->substr(0, text->find_first_of("\r\n"));
      if (IsDeviceId(id)) return r.deviceId = id;
      Debug::LogWarning("Services: " + path + " holds no usable id; making a new one");
    }
  }
  r.deviceId = NewDeviceId();
  // With no data folder the id is held in memory only, so the next run makes a different one.
  if (!path.empty() && Files::EnsureDir(r.dataDir)) Files::WriteAtomic(path, r.deviceId + "\n");
  return r.deviceId;
}

AnalyticsSdk& Services::Analytics() { return Lazy<LocalAnalytics>(R().analytics); }
AttributionSdk& Services::Attribution() { return Lazy<LocalAttribution>(R().attribution); }
SocialSdk& Services::Social() { return Lazy<LocalSocial>(R().social); }
RemoteConfigSdk& Services::RemoteConfig() { return Lazy<LocalRemoteConfig>(R().remoteConfig); }

void Services::SetAnalytics(std::unique_ptr<AnalyticsSdk> impl) { R().analytics = std::move(impl); }
void Services::SetAttribution(std::unique_ptr<AttributionSdk> impl) { R().attribution = std::move(impl); }
void Services::SetSocial(std::unique_ptr<SocialSdk> impl) { R().social = std::move(impl); }
void Services::SetRemoteConfig(std::unique_ptr<RemoteConfigSdk> impl) { R().remoteConfig = std::move(impl); }

LocalAnalytics* Services::LocalAnalyticsSdk() { return dynamic_cast<LocalAnalytics*>(&Analytics()); }
LocalAttribution* Services::LocalAttributionSdk() { return dynamic_cast<LocalAttribution*>(&Attribution()); }
LocalSocial* Services::LocalSocialSdk() { return dynamic_cast<LocalSocial*>(&Social()); }
LocalRemoteConfig* Services::LocalRemoteConfigSdk() { return dynamic_cast<LocalRemoteConfig*>(&RemoteConfig()); }

void Services::SetRemoteConfigSource(const std::string& urlOrNone) {
  if (urlOrNone.empty() || urlOrNone == "none") {
    R().remoteSource = urlOrNone;
    return;
  }
  auto lower = urlOrNone.substr(0, 8);
  for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  bool known = lower.rfind("file://", 0) == 0 || lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
  if (!known) {
    Debug::LogError("RemoteConfig: source must be a file://, http:// or https:// URL or \"none\"; switching it off");
    R().remoteSource = "none";
    return;
  }
  R().remoteSource = urlOrNone;
}

const std::string& Services::RemoteConfigSource() { return R().remoteSource; }

void Services::ResetForTests() {
  auto& r = R();
  r.dataDir.clear();
  r.remoteSource.clear();
  r.deviceId.clear();
  FreshLocals();
  EventSink::Close();
  EventSink::Clear();
}

}  // namespace sdk
