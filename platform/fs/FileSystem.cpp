/*
 * Turns statx results into file facts (size, local day-number times, attribute bits) and lists
 * folders by reading getdents64 batches from a descriptor kept in a shared FolderHandle. Both
 * listing entries and their facts are read relative to that open folder. QueryFile resolves a path
 * through PathAt first, while FolderListing::Facts uses the listing's own descriptor. Next refills
 * its buffer through Fill whenever its records run out. The remaining functions turn error codes
 * into text and apply the separator rules.
 */
#include "platform/fs/FileSystem.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fs/PathAt.h"

namespace platform::fs {
namespace {

constexpr double kUnixEpochDay = 25569.0;  // 1 January 1970 as a day number
constexpr int64_t kSecondsPerDay = 86400;

// Offsets from UTC change only at quarter-hour boundaries, so one lookup serves a whole
// quarter hour; a small per-thread cache keeps localtime_r off the hot path of a walk.
long UtcOffsetSeconds(int64_t seconds) {
  struct Slot {
    // INT64_MIN marks a slot that has not been filled yet, so the first use of a slot looks the
    // offset up.
    int64_t quarter = INT64_MIN;
    long offset = 0;
  };
  thread_local std::array<Slot, 64> cache;
  // This is floor division, so a negative second falls into the earlier quarter: -1 gives (-1 -
  // 899) / 900 = -1, not 0.
  const int64_t quarter = seconds >= 0 ? seconds / 900 : (seconds - 899) / 900;
  // The low six bits of the quarter pick the slot, and a slot holding another quarter is looked up
  // again and overwritten.
  Slot& slot = cache[static_cast<size_t>(quarter) & 63];
  if (slot.quarter != quarter) {
    const time_t t = static_cast<time_t>(seconds);
    struct tm local {};
    // When localtime_r fails, the offset counts as 0, and that 0 is cached for the whole quarter.
    slot.offset = localtime_r(&t, &local) ? local.tm_gmtoff : 0;
    slot.quarter = quarter;
  }
  return slot.offset;
}

// A time the file system gave as a day number; 0 (unavailable) only when it gave none. The
// Unix epoch itself is a real time: day 25569 in UTC.
double DayNumber(const struct statx& info, unsigned field, const struct statx_timestamp& stamp) {
  // A field missing from stx_mask gives 0, the unavailable time, whatever the stamp holds.
  if ((info.stx_mask & field) == 0) return 0;
  return LocalDayNumber(stamp.tv_sec, stamp.tv_nsec);
}

int32_t AttributesOf(const struct statx& info, std::string_view name) {
  int32_t attributes = 0;
  const mode_t mode = info.stx_mode;
  // Read-only comes from the owner's write bit alone.
  if ((mode & S_IWUSR) == 0) attributes |= kReadOnly;
  if (!name.empty() && name.front() == '.') attributes |= kHidden;
  if (S_ISDIR(mode)) {
    attributes |= kDirectory;
  } else if (S_ISREG(mode)) {
    attributes |= kArchive;
  } else {
    // Anything that is neither a folder nor a regular file, such as a device, pipe or socket,
    // counts as system.
    attributes |= kSystem;
  }
  // The compressed bit is set only when the file system reports the attribute in its mask and also
  // sets it.
  if ((info.stx_attributes_mask & STATX_ATTR_COMPRESSED) &&
      (info.stx_attributes & STATX_ATTR_COMPRESSED)) {
    attributes |= kCompressed;
  }
  return attributes;
}

FileFacts FactsAt(int folder, const char* path, std::string_view name) {
  struct statx info {};
  // Links are followed here. A failed statx gives the default facts: size -1, times 0, attributes
  // -1.
  if (statx(folder, path, AT_STATX_SYNC_AS_STAT, STATX_BASIC_STATS | STATX_BTIME, &info) != 0) return {};
  return FactsOf(info, name);
}

}  // namespace

FileFacts FactsOf(const struct statx& info, std::string_view name) {
  FileFacts facts;
  facts.size = static_cast<int64_t>(info.stx_size);
  facts.created = DayNumber(info, STATX_BTIME, info.stx_btime);
  facts.modified = DayNumber(info, STATX_MTIME, info.stx_mtime);
  facts.accessed = DayNumber(info, STATX_ATIME, info.stx_atime);
  facts.attributes = AttributesOf(info, name);
  return facts;
}

double LocalDayNumber(int64_t seconds, int64_t nanoseconds) {
  const int64_t local = seconds + UtcOffsetSeconds(seconds);
  // This is floor division again: local -1 gives wholeDays -1 and secondOfDay 86399, so the
  // fraction always stays in [0, 1). Example: UTC offset 0 and seconds 43200 give 25569.5.
  const int64_t wholeDays = local >= 0 ? local / kSecondsPerDay : (local - kSecondsPerDay + 1) / kSecondsPerDay;
  const int64_t secondOfDay = local - wholeDays * kSecondsPerDay;
  const double fraction = (static_cast<double>(secondOfDay) + static_cast<double>(nanoseconds) * 1e-9) /
                          static_cast<double>(kSecondsPerDay);
  return kUnixEpochDay + static_cast<double>(wholeDays) + fraction;
}

FileFacts QueryFile(const std::string& path) {
  const PathAt at(AT_FDCWD, path);
  if (at.Error() != 0) return {};
  return FactsAt(at.Folder(), at.Name(), FileNamePart(path));
}

int32_t QueryAttributes(const std::string& path) { return QueryFile(path).attributes; }

FolderListing::FolderListing(const std::string& folder) : FolderListing(FolderAnchor{nullptr, folder}) {}

FolderListing::FolderListing(const FolderAnchor& where) {
  // With no base, the path is taken from the working folder; an empty relative path opens the base
  // itself as ".".
  const int base = where.base ? where.base->Descriptor() : AT_FDCWD;
  const std::string path = where.relative.empty() ? "." : where.relative;
  const PathAt at(base, path);
  if (at.Error() != 0) {
    openError_ = at.Error();
    return;
  }
  const int descriptor = openat(at.Folder(), at.Name(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) {
    // If errno is 0 after a failure, EIO is stored instead, so OpenError is non-zero whenever
    // folder_ stays null.
    openError_ = errno != 0 ? errno : EIO;
    return;
  }
  folder_ = std::make_shared<FolderHandle>(descriptor);
}

FolderListing::~FolderListing() = default;

// Reads the next batch of records; false at the end or on an error.
bool FolderListing::Fill() {
  constexpr size_t kBufferSize = 32 * 1024;
  // The buffer is made on first use and dropped when the listing ends.
  if (!buffer_) buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
  ssize_t count;
  do {
    count = getdents64(folder_->Descriptor(), buffer_.get(), kBufferSize);
  } while (count < 0 && errno == EINTR);
  if (count <= 0) {
    // A count of 0 is the normal end and leaves readError_ at 0; a negative count keeps errno.
    readError_ = count < 0 ? errno : 0;
    buffer_.reset();
    return false;
  }
  next_ = 0;
  filled_ = static_cast<size_t>(count);
  return true;
}

bool FolderListing::Next(FolderEntry& entry) {
  if (!folder_) return false;
  for (;;) {
    if (next_ >= filled_ && !Fill()) return false;
    const auto* record = reinterpret_cast<const dirent64*>(buffer_.get() + next_);
    // The cursor moves past the record before the checks below, so skipped entries advance it too.
    next_ += record->d_reclen;
    const char* name = record->d_name;
    if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
    entry.name.assign(name);
    unsigned char type = record->d_type;
    const int descriptor = folder_->Descriptor();
    struct stat info {};
    // When the file system gives no type, fstatat supplies one without following links, so a link
    // is still reported as a link.
    if (type == DT_UNKNOWN && fstatat(descriptor, name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
      type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISLNK(info.st_mode) ? DT_LNK : S_ISREG(info.st_mode) ? DT_REG : DT_UNKNOWN;
    }
    entry.isRegular = type == DT_REG;
    entry.isDirectory = type == DT_DIR;
    // A link counts as a folder link only when following it reaches a folder; a broken link gives
    // false.
    entry.isFolderLink = type == DT_LNK && fstatat(descriptor, name, &info, 0) == 0 && S_ISDIR(info.st_mode);
    return true;
  }
}

FileFacts FolderListing::Facts(const std::string& name) const {
  if (!folder_) return {};
  // The name serves both as the path relative to the folder and as the text tested for a leading
  // dot.
  return FactsAt(folder_->Descriptor(), name.c_str(), name);
}

int LastErrorCode() { return errno; }

std::string ErrorMessage(int code) {
  if (code == 0) return {};
  char buffer[512];
  // The GNU strerror_r may return a static string rather than filling buffer, so its return value
  // is used.
  const char* text = strerror_r(code, buffer, sizeof buffer);
  std::string message = text != nullptr ? text : "";
  if (!message.empty() && message.back() == '\n') message.pop_back();
  if (!message.empty() && message.back() == '\r') message.pop_back();
  return message;
}

bool EndsWithSeparator(std::string_view path) { return !path.empty() && path.back() == kSeparator; }

std::string WithTrailingSeparator(std::string path) {
  // An empty path stays empty instead of becoming the root.
  if (!path.empty() && !EndsWithSeparator(path)) path.push_back(kSeparator);
  return path;
}

std::string WithoutTrailingSeparators(std::string path) {
  while (EndsWithSeparator(path)) path.pop_back();
  return path;
}

std::string_view FileNamePart(std::string_view path) {
  // memrchr looks at many bytes a step; rfind, one.
  const void* last = memrchr(path.data(), kSeparator, path.size());
  // Without a separator the whole path is the name; a path ending in a separator gives an empty
  // name.
  return last == nullptr ? path : path.substr(static_cast<size_t>(static_cast<const char*>(last) - path.data()) + 1);
}

}  // namespace platform::fs
