/*
 * Links the dialogs' pictures into the program and hands them out by TDialogPicture. QUARN_EMBED
 * puts each file's bytes between two symbols, Bytes maps a picture to its pair, and
 * LoadDialogPicture loads that range into the caller's picture. DialogIconFace settles which icon
 * font the dialogs use; callers take an empty result as the sign to show a built-in picture
 * instead.
 */
#include "game/dialogs/dialog_assets.h"

#include <cstddef>

#include "desktop/fonts.h"

// The picture files are assembled into the read-only data of this object, so
// that they need neither a resource script in every program that shows a
// dialog nor a file beside the program.
#define QUARN_EMBED(symbol, file)                                   \
  __asm__(".section .rdata,\"dr\"\n"                                \
          ".balign 16\n"                                            \
          ".globl " #symbol "_begin\n" #symbol "_begin:\n"          \
          ".incbin \"" QUARN_DIALOG_PICTURES "/" file "\"\n"        \
          ".globl " #symbol "_end\n" #symbol "_end:\n"              \
          ".byte 0\n"                                               \
          ".text\n");                                               \
  extern "C" const unsigned char symbol##_begin[];                  \
  extern "C" const unsigned char symbol##_end[];

QUARN_EMBED(quarn_dialog_backdrop, "dialog_backdrop.jpg")
QUARN_EMBED(quarn_dialog_emblem, "emblem.png")
QUARN_EMBED(quarn_glyph_settings, "glyph_settings.png")
QUARN_EMBED(quarn_glyph_warning, "glyph_warning.png")
QUARN_EMBED(quarn_glyph_folder, "glyph_folder.png")
QUARN_EMBED(quarn_glyph_reset, "glyph_reset.png")
QUARN_EMBED(quarn_glyph_save, "glyph_save.png")
QUARN_EMBED(quarn_glyph_close, "glyph_close.png")
QUARN_EMBED(quarn_glyph_retry, "glyph_retry.png")

namespace quarn {

namespace {

// End is one past the last picture byte: it is the address of the zero byte the macro adds after
// the file, so End - Begin is exactly the file's size.
struct TBytes {
  const unsigned char* Begin;
  const unsigned char* End;
};

// A new picture needs an enumerator, a QUARN_EMBED line and a case here; the symbols follow from
// the macro's first argument plus _begin and _end.
TBytes Bytes(TDialogPicture which) {
  switch (which) {
    case TDialogPicture::Backdrop: return {quarn_dialog_backdrop_begin, quarn_dialog_backdrop_end};
    case TDialogPicture::Emblem: return {quarn_dialog_emblem_begin, quarn_dialog_emblem_end};
    case TDialogPicture::GlyphSettings: return {quarn_glyph_settings_begin, quarn_glyph_settings_end};
    case TDialogPicture::GlyphWarning: return {quarn_glyph_warning_begin, quarn_glyph_warning_end};
    case TDialogPicture::GlyphFolder: return {quarn_glyph_folder_begin, quarn_glyph_folder_end};
    case TDialogPicture::GlyphReset: return {quarn_glyph_reset_begin, quarn_glyph_reset_end};
    case TDialogPicture::GlyphSave: return {quarn_glyph_save_begin, quarn_glyph_save_end};
    case TDialogPicture::GlyphClose: return {quarn_glyph_close_begin, quarn_glyph_close_end};
    case TDialogPicture::GlyphRetry: return {quarn_glyph_retry_begin, quarn_glyph_retry_end};
  }
  // Reached only for a value outside the enumerators; LoadDialogPicture then passes a null pointer
  // with size 0.
  return {nullptr, nullptr};
}

bool RealFont(const wchar_t* face) {
  return desktop::IsFontInstalled(face) && desktop::SubstituteFontFace(face).empty();
}

}  // namespace

void LoadDialogPicture(desktop::TPicture& picture, TDialogPicture which) {
  const TBytes bytes = Bytes(which);
  picture.LoadFromMemory(bytes.Begin, static_cast<std::size_t>(bytes.End - bytes.Begin));
}

const std::wstring& DialogIconFace() {
  // The lambda runs on the first call only, so a font installed while the program runs is not
  // noticed until the next start. Where both fonts are present the first one tested wins.
  static const std::wstring face = [] {
    if (RealFont(L"Segoe Fluent Icons")) return std::wstring(L"Segoe Fluent Icons");
    if (RealFont(L"Segoe MDL2 Assets")) return std::wstring(L"Segoe MDL2 Assets");
    return std::wstring();
  }();
  return face;
}

}  // namespace quarn
