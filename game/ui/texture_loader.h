#pragma once
// Loading a textures folder in the background at start-up: the files are read
// and checked at once (a missing or damaged file is reported before the
// window shows), then decoded, and stretched to the sizes the window draws
// them at, on a worker thread while the window shows its first frame. The
// window collects each group of pictures once all of it is ready, from a
// timer on its own thread; the worker never touches a window.
//
// Windows only.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "desktop/picture.h"
#include "desktop/threads.h"
#include "game/ui/velora_textures.h"

namespace quarn {

extern const std::array<const wchar_t*, PictureCount> PictureFileNames;

// A picture kept stretched to the size it was last drawn at, so that a
// repaint or a re-render only copies pixels.
class TScaledPicture {
 public:
  TScaledPicture();
  ~TScaledPicture();
  TScaledPicture(const TScaledPicture&) = delete;
  TScaledPicture& operator=(const TScaledPicture&) = delete;

  // The source's pixels stretched to width x height (smooth), as a 32-bit
  // premultiplied bitmap; made again only when the size or source changed.
  // A picture without any transparent pixel comes back without alpha, so
  // that it is copied rather than blended.
  const desktop::TBitmap& Get(const desktop::TGraphic* source, int width, int height);
  // Whether the last picture made covers every pixel opaquely.
  bool Opaque() const { return opaque_; }
  void Forget() { width_ = height_ = -1; }
  // Takes over what another one made (on a worker thread, for the same
  // source); the other one gets this one's.
  void Adopt(TScaledPicture& other);

 private:
  std::unique_ptr<desktop::TBitmap> bitmap_;
  int width_ = -1;
  int height_ = -1;
  bool opaque_ = false;
};

// The backdrop picture placed CenterFill over a client area of the given
// size, on black.
void DrawBackdrop(desktop::TBitmap& bitmap, const desktop::TGraphic* picture, int width, int height);

// The sizes the window draws the pictures at: the loading stretches each
// picture to them on its worker thread, so that the window only copies.
// An empty size stretches nothing.
struct TStretchPlan {
  std::array<desktop::TSize, TextureCount> Sizes{};  // board, hand panel, points, pieces, buttons
  std::array<desktop::TSize, 2> SlotSizes{};         // white and black pieces in the hand's slots
  desktop::TSize Client;                             // the backdrop
};

using TTextureFiles = std::array<std::vector<std::uint8_t>, PictureCount>;

// Reads the twelve pictures' files of a folder, in the order they are loaded
// (the eleven textures, then the backdrop). Raises EFOpenError for a file that
// cannot be read and EInvalidGraphic for one that is not a whole PNG file,
// naming the file.
TTextureFiles ReadTextureFiles(const std::wstring& dir);

class TTextureLoader {
 public:
  struct TGroup {
    TTextureGroup Group;
    // Picture index (TTextureIndex or BackgroundTexture) and the decoded picture.
    std::vector<std::pair<int, std::unique_ptr<desktop::TPngImage>>> Pictures;
    // The pictures stretched as the plan said (index as above).
    std::vector<std::pair<int, std::unique_ptr<TScaledPicture>>> Scaled;
    std::array<std::unique_ptr<TScaledPicture>, 2> SlotScaled;  // white, black
    std::unique_ptr<desktop::TBitmap> Backdrop;                 // of the plan's client size
    desktop::TSize BackdropSize;
  };

  // Holds the files; nothing is decoded before Start.
  explicit TTextureLoader(TTextureFiles files);
  // Stops the workers (a picture being decoded is finished first).
  ~TTextureLoader();
  TTextureLoader(const TTextureLoader&) = delete;
  TTextureLoader& operator=(const TTextureLoader&) = delete;

  // Starts decoding (and stretching as planned) on a worker thread (once;
  // later calls do nothing).
  void Start(const TStretchPlan& plan);
  // The groups completed since the last call, in the order they completed.
  std::vector<TGroup> TakeFinished();
  // A picture did not decode: the rest is not decoded.
  bool Failed() const { return failed_.load(); }
  // Every group was taken, or the loading failed.
  bool Done();

 private:
  class TWorker;
  void Work(desktop::TThread& thread);

  TTextureFiles files_;
  TStretchPlan plan_;
  std::vector<std::unique_ptr<TWorker>> workers_;
  std::atomic<int> next_{0};
  std::atomic<bool> failed_{false};
  std::mutex lock_;
  std::array<std::unique_ptr<desktop::TPngImage>, PictureCount> decoded_;
  std::array<std::unique_ptr<TScaledPicture>, TextureCount> scaled_;
  std::array<std::unique_ptr<TScaledPicture>, 2> slotScaled_;
  std::unique_ptr<desktop::TBitmap> backdrop_;
  std::vector<TGroup> finished_;
  int groupsTaken_ = 0;
};

}  // namespace quarn
