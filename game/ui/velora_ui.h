#pragma once
// The game's one window: the backdrop, the board area (hand panel, board,
// carried piece, notification), the bottom bar, the program's own title bar
// with its three window buttons, the five animation timers, the textures and
// sounds, and the settings read at start and written on close.
//
// What the screen does lives in TVeloraScreen (portable); this window builds
// the controls, forwards their events and timer ticks to it, and draws.
//
// Windows only.

#include <windows.h>

#include <array>
#include <memory>
#include <string>

#include "desktop/bitmap.h"
#include "desktop/extctrls.h"
#include "desktop/forms.h"
#include "desktop/picture.h"
#include "desktop/stdctrls.h"
#include "game/dialogs/settings_host.h"
#include "game/settings/settings.h"
#include "game/ui/velora_screen.h"

namespace quarn {

// The pictures of a textures folder, in the order the game keeps them.
enum TTextureIndex : int {
  txBoard,             // game_board.png
  txMenu,              // game_menu.png
  txPoint,             // holo_sphere.png
  txPointActive,       // holo_sphere_active.png
  txWhite,             // block_white.png
  txBlack,             // block_black.png
  txButtonMore,        // button_more.png
  txButtonLess,        // button_less.png
  txButtonAbout,       // button_about.png
  txButtonSettings,    // button_settings.png
  txButtonReload,      // button_reload.png
  TextureCount
};
extern const std::array<const wchar_t*, TextureCount> TextureFileNames;
inline constexpr wchar_t BackgroundFileName[] = L"background.png";
inline constexpr wchar_t DefaultTexturesFolder[] = L".\\Assets";

// Error texts of the start-up.
namespace texts {
inline const std::wstring DataErrorTitle = L"Eroare date";
inline const std::wstring DataErrorText = L"Datele aplicatiei nu au putut fi încărcate.";
inline const std::wstring TextureErrorTitle = L"Eroare texturi";
inline const std::wstring TextureFallbackText =
    L"Texturile personalizate nu au putut fi încărcate. Cele implicite au fost restaurate";
inline const std::wstring TextureFatalText =
    L"Texturile nu au putut fi încărcate. Este posibil ca acestea să lispească sau să fie corrupte";
}  // namespace texts

// A picture kept stretched to the size it was last drawn at, so that a
// repaint or a re-render only copies pixels.
class TScaledPicture {
 public:
  // The source's pixels stretched to width x height (smooth), as a 32-bit
  // premultiplied bitmap; made again only when the size or source changed.
  // A picture without any transparent pixel comes back without alpha, so
  // that it is copied rather than blended.
  const desktop::TBitmap& Get(const desktop::TGraphic* source, int width, int height);
  // Whether the last picture made covers every pixel opaquely.
  bool Opaque() const { return opaque_; }
  void Forget() { width_ = height_ = -1; }

 private:
  desktop::TBitmap bitmap_;
  int width_ = -1;
  int height_ = -1;
  bool opaque_ = false;
};

class TVeloraForm : public desktop::TForm, private IVeloraScreenPort, public ISettingsHost {
 public:
  // commandLine: the program's parameters (without the program itself).
  TVeloraForm(desktop::TComponent* owner, std::vector<std::wstring> parameters);
  ~TVeloraForm() override;

  // Loads the twelve pictures of a textures folder; raises on the first one
  // that cannot be read or decoded (those before it keep their new content).
  void LoadAssets(const std::wstring& dir) override;
  // Renders the hand panel and the board again and repaints the board area.
  void RedrawAll() override;
  // Shows an error message, then plays "close_menu.wav".
  void MakeError(const std::wstring& title, const std::wstring& text) override;
  void ToggleFullScreen();
  // Plays a sound of the textures folder (asynchronously; never fails
  // visibly).
  void PlaySfx(const std::wstring& name) override;

  // The options of the running game (the settings dialog changes them).
  TGameSettings Settings;
  TGameSettings& GameSettings() override { return Settings; }
  bool FullScreen() const { return Settings.FullScreen; }
  bool DebugMode() const { return debugMode_; }

  // For tests and the benchmark: the screen's state, the pictures and the
  // drawing steps.
  TVeloraScreen& Screen() { return *screen_; }
  const desktop::TGraphic* Texture(int index) const { return textureSet_[static_cast<std::size_t>(index)].get(); }
  const desktop::TGraphic* BackgroundGraphic() const { return backgroundPicture_->Graphic(); }
  void ComputeSizes();
  void ComputeLayout();
  void RenderHand() override;
  void RenderBoard() override;
  void PaintBoardArea(desktop::TCanvas& canvas);

  // The controls, named as the window's parts.
  desktop::TPaintBox* Background = nullptr;
  desktop::TPaintBox* DrawBox = nullptr;
  desktop::TPaintBox* ButtonBox = nullptr;
  desktop::TPanel* MenuBar = nullptr;
  desktop::TPaintBox* TopMenuDraw = nullptr;
  desktop::TPaintBox* Image1 = nullptr;
  desktop::TPanel* CPanel3 = nullptr;
  desktop::TLabel* Label1 = nullptr;
  desktop::TPanel* CPanel1 = nullptr;
  desktop::TPanel* CPanel4 = nullptr;
  desktop::TPanel* CPanel5 = nullptr;
  desktop::TTimer* FixUI = nullptr;
  desktop::TTimer* AnimateNotification = nullptr;
  desktop::TTimer* DrawerAnimation = nullptr;
  desktop::TTimer* MenuAnim = nullptr;
  desktop::TTimer* RunAnimation = nullptr;

 private:
  void CreateControls();
  void FormCreate(desktop::TObject* sender);
  void FormCloseQuery(desktop::TObject* sender, bool& canClose);
  void FormResize(desktop::TObject* sender);
  void FormKeyPress(desktop::TObject* sender, wchar_t& key);

  void BackgroundPaint(desktop::TObject* sender);
  void BackgroundMouseMove(desktop::TObject* sender, desktop::TShiftState shift, int x, int y);
  void TopMenuDrawPaint(desktop::TObject* sender);
  void Image1Paint(desktop::TObject* sender);
  void DrawBoxPaint(desktop::TObject* sender);
  void ButtonBoxPaint(desktop::TObject* sender);
  void MoveOnDown(desktop::TObject* sender, desktop::TMouseButton button, desktop::TShiftState shift, int x,
                  int y);
  void CPanel1MouseEnter(desktop::TObject* sender);
  void CPanel1MouseLeave(desktop::TObject* sender);
  void CPanel1MouseDown(desktop::TObject* sender, desktop::TMouseButton button, desktop::TShiftState shift,
                        int x, int y);
  void CPanel1MouseUp(desktop::TObject* sender, desktop::TMouseButton button, desktop::TShiftState shift,
                      int x, int y);
  void FixUITimer(desktop::TObject* sender);

  // The backdrop picture placed CenterFill over the client area, kept as a
  // bitmap of the client's size (the title bar copies from it).
  const desktop::TBitmap& Backdrop();
  void DrawDebugOverlay(desktop::TCanvas& canvas);

  // IVeloraScreenPort
  desktop::TSize RenderNotification() override;
  void InvalidateBoardArea() override;
  void RepaintBoardArea() override;
  void InvalidateButtonBar() override;
  void SetBoardCursor(TScreenCursor cursor) override;
  void SetButtonBarCursor(TScreenCursor cursor) override;
  void HideTitleBarInFullScreen() override;
  void SetTimerEnabled(TScreenTimer timer, bool enabled) override;
  bool TimerEnabled(TScreenTimer timer) const override;
  bool ShowResultDialog(std::uint8_t result, const std::wstring& title) override;
  void CloseMainWindow() override;
  void ShowSettings() override;
  void ShowCredits() override;
  bool AnimationsEnabled() const override { return Settings.AnimationsEnabled; }
  bool Draw50Enabled() const override { return Settings.Draw50Enabled; }

  desktop::TTimer* Timer(TScreenTimer timer) const;
  int Scaled(int designPixels) const;

  std::vector<std::wstring> parameters_;
  std::unique_ptr<TVeloraScreen> screen_;
  bool debugMode_ = false;
  bool ending_ = false;      // the start failed: close without writing settings
  desktop::TRect savedBounds_;

  std::array<std::unique_ptr<desktop::TPngImage>, TextureCount> textureSet_;
  std::unique_ptr<desktop::TPicture> backgroundPicture_;
  std::array<TScaledPicture, TextureCount> scaled_;
  desktop::TBitmap backdrop_;
  bool backdropValid_ = false;

  desktop::TBitmap handBitmap_;
  desktop::TBitmap boardBitmap_;
  desktop::TBitmap notificationBitmap_;
  desktop::TBitmap barBuffer_;
};

}  // namespace quarn
