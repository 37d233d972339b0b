#include "game/ui/texture_loader.h"

#include <windows.h>

#include <objbase.h>

#include <algorithm>

#include "desktop/gdiplus.h"
#include "desktop/pnginfo.h"
#include "kes/gdi.h"
#include "kes/graphics.h"

namespace quarn {

const std::array<const wchar_t*, PictureCount> PictureFileNames{
    L"game_board.png",  L"game_menu.png",   L"holo_sphere.png",    L"holo_sphere_active.png",
    L"block_white.png", L"block_black.png", L"button_more.png",    L"button_less.png",
    L"button_about.png", L"button_settings.png", L"button_reload.png", L"background.png"};

namespace {

constexpr int GroupCount = 3;
// One thread: the user-interface thread keeps a processor of its own (it
// stretches each group of pictures while the next is decoded).
constexpr int WorkerCount = 1;

int GroupSize(TTextureGroup group) {
  int n = 0;
  for (int i = 0; i < PictureCount; ++i) n += GroupOf(i) == group;
  return n;
}

bool ReadWholeFile(const std::wstring& name, std::vector<std::uint8_t>& data) {
  HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  bool ok = GetFileSizeEx(file, &size) && size.QuadPart >= 0 && size.QuadPart < 0x7FFFFFFF;
  if (ok) {
    data.resize(static_cast<std::size_t>(size.QuadPart));
    std::size_t done = 0;
    while (ok && done < data.size()) {
      DWORD read = 0;
      ok = ReadFile(file, data.data() + done, static_cast<DWORD>(data.size() - done), &read, nullptr) && read > 0;
      done += read;
    }
  }
  CloseHandle(file);
  return ok;
}

}  // namespace

// ---------------------------------------------------------------- TScaledPicture

TScaledPicture::TScaledPicture() : bitmap_(std::make_unique<desktop::TBitmap>()) {}
TScaledPicture::~TScaledPicture() = default;

const desktop::TBitmap& TScaledPicture::Get(const desktop::TGraphic* source, int width, int height) {
  using namespace desktop;
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return *bitmap_;
  width_ = width;
  height_ = height;
  kes::CreateAlphaBitmap(*bitmap_, width, height);
  opaque_ = false;
  if (source != nullptr && !source->Empty() && width > 0 && height > 0) {
    kes::DrawGraphicOpacity(*bitmap_->Canvas(), {0, 0, width, height}, source, 255, true);
    // An opaque picture stays opaque when stretched; the smoothing only
    // softens the alpha of its outermost pixels, which are made whole again.
    const auto* raster = dynamic_cast<const TRasterImage*>(source);
    opaque_ = raster != nullptr && !raster->HasAlpha();
    if (opaque_) {
      GdiFlush();
      for (int y = 0; y < height; ++y) {
        std::uint8_t* row = bitmap_->ScanLine(y);
        for (int x = 0; x < width; ++x) row[x * 4 + 3] = 255;
      }
      bitmap_->SetAlphaFormat(TAlphaFormat::afIgnored);
    }
  }
  return *bitmap_;
}

void TScaledPicture::Adopt(TScaledPicture& other) {
  std::swap(bitmap_, other.bitmap_);
  std::swap(width_, other.width_);
  std::swap(height_, other.height_);
  std::swap(opaque_, other.opaque_);
}

void DrawBackdrop(desktop::TBitmap& bitmap, const desktop::TGraphic* picture, int width, int height) {
  using namespace desktop;
  bitmap.SetPixelFormat(TPixelFormat::pf24bit);
  bitmap.SetSize(width, height);
  TCanvas& c = *bitmap.Canvas();
  c.Brush()->SetColor(clBlack);
  c.FillRect({0, 0, width, height});
  if (picture != nullptr && !picture->Empty()) {
    for (const TRect& r :
         kes::GetDrawModeRects({picture->Width(), picture->Height()}, {0, 0, width, height}, kes::TDrawMode::CenterFill))
      kes::DrawGraphicOpacity(c, r, picture, 255, true);
  }
}

// ---------------------------------------------------------------- files

TTextureFiles ReadTextureFiles(const std::wstring& dir) {
  TTextureFiles files;
  for (int i = 0; i < PictureCount; ++i) {
    const std::wstring name = dir + L"\\" + PictureFileNames[static_cast<std::size_t>(i)];
    std::vector<std::uint8_t>& data = files[static_cast<std::size_t>(i)];
    if (!ReadWholeFile(name, data)) throw desktop::EFOpenError(L"Cannot open file \"" + name + L"\"");
    if (!desktop::IsWholePng(data.data(), data.size()))
      throw desktop::EInvalidGraphic(L"Cannot load picture \"" + name + L"\": not a valid PNG image");
  }
  return files;
}

// ---------------------------------------------------------------- TTextureLoader

class TTextureLoader::TWorker : public desktop::TThread {
 public:
  explicit TWorker(TTextureLoader& loader) : loader_(loader) {}
  ~TWorker() override {
    if (Started()) {
      Terminate();
      WaitFor();
    }
  }

 protected:
  void Execute() override { loader_.Work(*this); }

 private:
  TTextureLoader& loader_;
};

TTextureLoader::TTextureLoader(TTextureFiles files) : files_(std::move(files)) {}

TTextureLoader::~TTextureLoader() {
  next_.store(PictureCount);
  workers_.clear();
}

void TTextureLoader::Start(const TStretchPlan& plan) {
  if (!workers_.empty()) return;
  plan_ = plan;
  // GDI+ is started by the user-interface thread, before any worker decodes.
  desktop::EnsureGdiPlus();
  for (int i = 0; i < WorkerCount; ++i) {
    workers_.push_back(std::make_unique<TWorker>(*this));
    workers_.back()->Start();
  }
}

void TTextureLoader::Work(desktop::TThread& thread) {
  // The system's picture decoders are COM objects.
  const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
  while (!thread.Terminated() && !failed_.load()) {
    const int n = next_.fetch_add(1);
    if (n >= PictureCount) break;
    const int picture = DecodeOrder()[static_cast<std::size_t>(n)];
    auto image = std::make_unique<desktop::TPngImage>();
    try {
      const std::vector<std::uint8_t>& data = files_[static_cast<std::size_t>(picture)];
      image->LoadFromMemory(data.data(), data.size());
    } catch (...) {
      failed_.store(true);
      break;
    }
    // Stretched here too, to the sizes the window will draw it at.
    std::unique_ptr<TScaledPicture> scaled, slot;
    std::unique_ptr<desktop::TBitmap> backdrop;
    try {
      if (picture < TextureCount) {
        const desktop::TSize size = plan_.Sizes[static_cast<std::size_t>(picture)];
        if (size.cx > 0 && size.cy > 0) {
          scaled = std::make_unique<TScaledPicture>();
          scaled->Get(image.get(), size.cx, size.cy);
        }
        const int k = picture == txWhite ? 0 : picture == txBlack ? 1 : -1;
        if (k >= 0 && plan_.SlotSizes[static_cast<std::size_t>(k)].cx > 0 &&
            plan_.SlotSizes[static_cast<std::size_t>(k)].cy > 0) {
          slot = std::make_unique<TScaledPicture>();
          slot->Get(image.get(), plan_.SlotSizes[static_cast<std::size_t>(k)].cx,
                    plan_.SlotSizes[static_cast<std::size_t>(k)].cy);
        }
      } else if (plan_.Client.cx > 0 && plan_.Client.cy > 0) {
        backdrop = std::make_unique<desktop::TBitmap>();
        DrawBackdrop(*backdrop, image.get(), plan_.Client.cx, plan_.Client.cy);
      }
    } catch (...) {
      // Nothing prepared: the window stretches the picture itself.
      scaled.reset();
      slot.reset();
      backdrop.reset();
    }
    std::lock_guard<std::mutex> hold(lock_);
    decoded_[static_cast<std::size_t>(picture)] = std::move(image);
    if (picture < TextureCount) {
      scaled_[static_cast<std::size_t>(picture)] = std::move(scaled);
      if (slot) slotScaled_[picture == txWhite ? 0 : 1] = std::move(slot);
    } else {
      backdrop_ = std::move(backdrop);
    }
    // A group is handed over once all of its pictures are there.
    const TTextureGroup group = GroupOf(picture);
    int ready = 0;
    for (int i = 0; i < PictureCount; ++i) ready += GroupOf(i) == group && decoded_[static_cast<std::size_t>(i)];
    if (ready == GroupSize(group)) {
      TGroup done{group, {}, {}, {}, {}, {}};
      for (int i = 0; i < PictureCount; ++i) {
        if (GroupOf(i) != group) continue;
        done.Pictures.emplace_back(i, std::move(decoded_[static_cast<std::size_t>(i)]));
        if (i < TextureCount && scaled_[static_cast<std::size_t>(i)])
          done.Scaled.emplace_back(i, std::move(scaled_[static_cast<std::size_t>(i)]));
      }
      if (group == TTextureGroup::BoardArea) done.SlotScaled = std::move(slotScaled_);
      if (group == TTextureGroup::Backdrop && backdrop_) {
        done.Backdrop = std::move(backdrop_);
        done.BackdropSize = plan_.Client;
      }
      finished_.push_back(std::move(done));
    }
  }
  if (com) CoUninitialize();
}

std::vector<TTextureLoader::TGroup> TTextureLoader::TakeFinished() {
  std::lock_guard<std::mutex> hold(lock_);
  std::vector<TGroup> out = std::move(finished_);
  finished_.clear();
  groupsTaken_ += static_cast<int>(out.size());
  return out;
}

bool TTextureLoader::Done() {
  if (failed_.load()) return true;
  std::lock_guard<std::mutex> hold(lock_);
  return groupsTaken_ == GroupCount;
}

}  // namespace quarn
