#pragma once
// Language codes: the two-letter codes the uninstaller's translation archive is
// keyed by, with the English and native names of each language.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kes {

// Two UTF-16 characters, such as "de". Unused characters are 0.
using ISO639_LanguageCode = std::array<wchar_t, 2>;

// One value per row of LanguageTable, in the same order; ISO_xx means "no
// language". Held in one byte.
enum TLanguageISO639 : std::uint8_t {
  ISO_xx, ISO_aa, ISO_af, ISO_ak, ISO_an, ISO_as, ISO_av, ISO_ae, ISO_ay, ISO_az,
  ISO_ba, ISO_bm, ISO_bi, ISO_bo, ISO_br, ISO_ca, ISO_cs, ISO_ce, ISO_cu, ISO_cv,
  ISO_kw, ISO_co, ISO_cr, ISO_cy, ISO_da, ISO_de, ISO_dv, ISO_dz, ISO_eo, ISO_et,
  ISO_eu, ISO_fo, ISO_fj, ISO_fi, ISO_fr, ISO_fy, ISO_ff, ISO_gd, ISO_ga, ISO_gl,
  ISO_gv, ISO_gn, ISO_gu, ISO_ht, ISO_ha, ISO_sh, ISO_hz, ISO_ho, ISO_hr, ISO_hu,
  ISO_ig, ISO_io, ISO_ii, ISO_iu, ISO_ie, ISO_ia, ISO_id, ISO_ik, ISO_is, ISO_it,
  ISO_jv, ISO_ja, ISO_kl, ISO_kn, ISO_ks, ISO_kr, ISO_kk, ISO_km, ISO_ki, ISO_rw,
  ISO_ky, ISO_kv, ISO_kg, ISO_ko, ISO_kj, ISO_ku, ISO_lo, ISO_la, ISO_lv, ISO_li,
  ISO_ln, ISO_lt, ISO_lb, ISO_lu, ISO_lg, ISO_mh, ISO_ml, ISO_mr, ISO_mg, ISO_mt,
  ISO_mo, ISO_mn, ISO_mi, ISO_ms, ISO_my, ISO_na, ISO_nv, ISO_nr, ISO_nd, ISO_ng,
  ISO_ne, ISO_nl, ISO_nn, ISO_nb, ISO_no, ISO_ny, ISO_oc, ISO_oj, ISO_or, ISO_om,
  ISO_os, ISO_pi, ISO_pl, ISO_pt, ISO_qu, ISO_rm, ISO_ro, ISO_rn, ISO_ru, ISO_sg,
  ISO_sa, ISO_si, ISO_sk, ISO_sl, ISO_se, ISO_sm, ISO_sn, ISO_sd, ISO_so, ISO_st,
  ISO_es, ISO_sq, ISO_sc, ISO_sr, ISO_ss, ISO_su, ISO_sw, ISO_sv, ISO_ty, ISO_ta,
  ISO_tt, ISO_te, ISO_tg, ISO_tl, ISO_th, ISO_ti, ISO_to, ISO_tn, ISO_ts, ISO_tk,
  ISO_tr, ISO_tw, ISO_ug, ISO_uk, ISO_ur, ISO_uz, ISO_ve, ISO_vi, ISO_vo, ISO_wa,
  ISO_wo, ISO_xh, ISO_yi, ISO_za, ISO_zu, ISO_ab, ISO_zh, ISO_ps, ISO_am, ISO_ar,
  ISO_bg, ISO_cn, ISO_mk, ISO_el, ISO_fa, ISO_he, ISO_hi, ISO_hy, ISO_en, ISO_ee,
  ISO_ka, ISO_pa, ISO_bn, ISO_bs, ISO_ch, ISO_be, ISO_yo,
};

constexpr std::size_t LanguageCount = 187;

struct TLanguageInfo {
  ISO639_LanguageCode Code;
  const wchar_t* Name;        // English name
  const wchar_t* NativeName;  // the name in the language itself; may be empty
};

extern const std::array<TLanguageInfo, LanguageCount> LanguageTable;

// The code as a two-character string ("de").
std::wstring CodeToString(const ISO639_LanguageCode& code);

// The first two characters of S (missing characters stay 0).
ISO639_LanguageCode StringToCode(std::wstring_view s);

// The language whose table row has exactly this code (case-sensitive, first
// match); ISO_xx when none has.
TLanguageISO639 CodeToLanguage(const ISO639_LanguageCode& code);

// The codes mapped through CodeToLanguage, in order, without those unknown.
std::vector<TLanguageISO639> CodesToLanguages(const std::vector<ISO639_LanguageCode>& codes);

// The language of a locale name such as "pt-BR": its first two characters,
// lower-cased, through CodeToLanguage; ISO_xx for an empty name.
TLanguageISO639 LanguageFromLocaleName(std::wstring_view localeName);

// The language of the user's default locale (ISO_xx when the system gives none).
TLanguageISO639 GetUserLanguage();

}  // namespace kes
