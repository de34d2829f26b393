/*
 * Registers, checks and removes the folder context-menu extension. Each method opens its own
 * TNTRegistry on the places_ registry folder and switches between the classes root and the
 * local-machine root as it works. The same keys are built once from the identity constants and
 * shared by all three methods. Registering and unregistering also install or remove the desktop
 * folder actions held in folderActions_.
 */
#include "search/settings/RegisterDll.h"

#include <stdexcept>

#include "extension/KestrixIdentity.h"
#include "platform/registry/Registry.h"
#include "platform/version/VersionBlock.h"
#include "search/settings/NtRegistry.h"

namespace {

using Root = platform::registry::Root;

// These strings are built during static initialisation from the identity constants.
const std::string kClassKey = std::string("\\CLSID\\") + kestrix::kClassIdText;
const std::string kServerKey = kClassKey + "\\InProcServer32";
const std::string kHandlerKey = std::string("\\Folder\\shellex\\ContextMenuHandlers\\") + kestrix::kMenuText;
const std::string kFindKey = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FindExtensions\\Static\\VantrelSearch";

// ASCII letters compared without regard to case.
bool SameText(const std::string& a, const std::string& b) { return platform::registry::NamesEqual(a, b); }

// The default value of `key` under the registry's current root, or nullopt when the key is missing.
std::optional<std::string> DefaultText(TNTRegistry& registry, const std::string& key) {
  // The key is opened without creating it. An existing key with no default value reads as an empty
  // string, not as nullopt.
  if (!registry.OpenKeyLimited(key, false)) return std::nullopt;
  return registry.GetText("").value_or("");
}

// Opens `key` with creation and writes its values; a key that cannot be created is skipped.
void WriteKey(TNTRegistry& registry, const std::string& key,
              std::initializer_list<std::pair<const char*, std::string>> values) {
  // Values are written only when the key exists or can be created.
  if (!registry.OpenKeyLimited(key, true)) return;
  for (const auto& [name, text] : values) registry.PutText(name, text);
}

}  // namespace

TShellIntegrationPlaces TShellIntegrationPlaces::Default() {
  return {platform::registry::Registry::DefaultFolder(),
          std::filesystem::path(platform::version::RunningExecutable()).parent_path(),
          TDesktopFolderActions::DefaultDataHome()};
}

TRegisterDll::TRegisterDll() : TRegisterDll(TShellIntegrationPlaces::Default()) {}

// folderActions_ is declared after places_, so places_ is already moved in when its paths are read
// here.
TRegisterDll::TRegisterDll(TShellIntegrationPlaces places)
    : places_(std::move(places)),
      folderActions_(places_.dataHome, (places_.programFolder / kestrix::kHostFileName).string()) {}

std::string TRegisterDll::ExtensionFilePath() const {
  return (places_.programFolder / kestrix::kLibraryFileName).string();
}


bool TRegisterDll::IsExtensionRegistered() {
  TNTRegistry registry(places_.registryFolder);
  registry.SetRootKey(Root::ClassesRoot);
  const auto description = DefaultText(registry, kClassKey);
  // The description is compared without regard to ASCII case. A missing key or a different text
  // means the extension is not registered.
  if (!description || !SameText(*description, kestrix::kDescription)) return false;
  const auto server = DefaultText(registry, kServerKey);
  // A path compares exactly: Linux file names are case-sensitive.
  if (!server || *server != ExtensionFilePath()) return false;
  const auto handler = DefaultText(registry, kHandlerKey);
  // The handler must name the class ID, compared without regard to case.
  return handler && SameText(*handler, kestrix::kClassIdText);
}

void TRegisterDll::RegisterExtension() {
  TNTRegistry registry(places_.registryFolder);
  const std::string library = ExtensionFilePath();
  registry.SetRootKey(Root::ClassesRoot);
  WriteKey(registry, kClassKey, {{"", kestrix::kDescription}});
  WriteKey(registry, kServerKey, {{"", library}, {"ThreadingModel", "Apartment"}});
  WriteKey(registry, kHandlerKey, {{"", kestrix::kClassIdText}});
  // The Find entries live under the local-machine root, not the classes root.
  registry.SetRootKey(Root::LocalMachine);
  WriteKey(registry, kFindKey, {{"", kestrix::kClassIdText}});
  WriteKey(registry, kFindKey + "\\0", {{"", kestrix::kMenuText}});
  // The icon value is the library path followed by ",0", icon index 0.
  WriteKey(registry, kFindKey + "\\0\\DefaultIcon", {{"", library + ",0"}});

  // The folder actions are installed after the registry keys, so those keys stay written when this
  // throws. Two failures A and B give "Could not write the folder action A; B".
  const std::vector<std::string> failures = folderActions_.Install();
  if (failures.empty()) return;
  std::string message = "Could not write the folder action " + failures.front();
  for (size_t i = 1; i < failures.size(); ++i) message += "; " + failures[i];
  throw std::runtime_error(message);
}

void TRegisterDll::UnregisterExtension() {
  TNTRegistry registry(places_.registryFolder);
  registry.SetRootKey(Root::ClassesRoot);
  // kServerKey is not deleted by name; it lies beneath kClassKey.
  registry.DeleteKey(kClassKey);
  registry.DeleteKey(kHandlerKey);
  registry.SetRootKey(Root::LocalMachine);
  registry.DeleteKey(kFindKey);
  // The folder actions are removed whatever the registry deletions did.
  folderActions_.Remove();
}
