; Romanian texts of the setup. $UserName, $UserLocation, $AllLocation and
; $Existing are filled in when a text is shown.

LangString WelcomeTitle ${LANG_ROMANIAN} "Bun venit la instalarea Quarn"
LangString WelcomeText ${LANG_ROMANIAN} "Acest asistent instalează Quarn, jocul de masă Velora: Moara pentru doi jucători la același calculator.$\r$\n$\r$\nJocul primește un dosar propriu, cu scurtături în meniul Start și pe desktop. Îl puteți dezinstala oricând din lista programelor instalate.$\r$\n$\r$\nApăsați Înainte pentru a continua."

LangString ModeTitle ${LANG_ROMANIAN} "Tipul instalării"
LangString ModeSubtitle ${LANG_ROMANIAN} "Alegeți cine va putea juca Quarn pe acest calculator."
LangString ModeIntro ${LANG_ROMANIAN} "Instalează Quarn:"
LangString ModeUser ${LANG_ROMANIAN} "Doar pentru mine ($UserName)"
LangString ModeUserInfo ${LANG_ROMANIAN} "În dosarul dumneavoastră de programe, cu scurtături doar pentru dumneavoastră. Nu sunt necesare drepturi de administrator."
LangString ModeUserUpdate ${LANG_ROMANIAN} "Deja instalat în $UserLocation; va fi actualizat acolo."
LangString ModeAll ${LANG_ROMANIAN} "Pentru toți utilizatorii acestui calculator"
LangString ModeAllInfo ${LANG_ROMANIAN} "În dosarul Program Files, cu scurtături pentru toți utilizatorii. Sunt necesare drepturi de administrator."
LangString ModeAllUpdate ${LANG_ROMANIAN} "Deja instalat în $AllLocation; va fi actualizat acolo."

LangString DirTitle ${LANG_ROMANIAN} "Dosarul de instalare"
LangString DirSubtitle ${LANG_ROMANIAN} "Alegeți dosarul în care se instalează Quarn."
LangString DirDestination ${LANG_ROMANIAN} "Dosarul de instalare"
LangString InstallingTitle ${LANG_ROMANIAN} "Se instalează"
LangString InstallingSubtitle ${LANG_ROMANIAN} "Vă rugăm să așteptați: Quarn se instalează."
LangString InstalledTitle ${LANG_ROMANIAN} "Instalare terminată"
LangString InstalledSubtitle ${LANG_ROMANIAN} "Quarn a fost instalat cu succes."
LangString AbortedTitle ${LANG_ROMANIAN} "Instalare întreruptă"
LangString AbortedSubtitle ${LANG_ROMANIAN} "Quarn nu a fost instalat complet."
LangString AbortWarning ${LANG_ROMANIAN} "Sigur doriți să renunțați la instalarea Quarn?"

LangString DirTop ${LANG_ROMANIAN} "Quarn va fi instalat în dosarul de mai jos. Pentru a-l instala în altă parte, apăsați Alege și selectați alt dosar. Dosarul trebuie să fie nou sau gol."
LangString DirUpdateTop ${LANG_ROMANIAN} "Quarn este deja instalat în dosarul de mai jos și va fi actualizat acolo. Pentru a muta jocul în alt dosar, dezinstalați-l mai întâi."

LangString RefuseForeign ${LANG_ROMANIAN} "Dosarul$\r$\n$INSTDIR$\r$\nconține deja alte fișiere. Alegeți un dosar nou sau gol, ori dosarul unei instalări anterioare a jocului Quarn."
LangString RefuseProtected ${LANG_ROMANIAN} "Quarn nu poate fi instalat în$\r$\n$INSTDIR$\r$\ndeoarece este un dosar al sistemului sau al contului dumneavoastră ori conține unul. Alegeți un dosar propriu, de exemplu unul numit Quarn."
LangString RefuseLink ${LANG_ROMANIAN} "Dosarul$\r$\n$INSTDIR$\r$\neste o legătură către alt dosar. Alegeți un dosar obișnuit."
LangString RefuseInvalid ${LANG_ROMANIAN} "$INSTDIR$\r$\nnu este un dosar valid pe o unitate a acestui calculator."
LangString RefuseMove ${LANG_ROMANIAN} "Quarn este deja instalat în$\r$\n$Existing$\r$\nO actualizare se face în același dosar. Pentru a instala jocul în altă parte, dezinstalați-l mai întâi."

LangString RefuseOtherType ${LANG_ROMANIAN} "Quarn este deja instalat în$\r$\n$INSTDIR$\r$\ncu celălalt tip de instalare. Alegeți alt dosar."
LangString NeedAdmin ${LANG_ROMANIAN} "Instalarea pentru toți utilizatorii necesită drepturi de administrator. Alegeți „Doar pentru mine” pentru a instala fără ele."
LangString NoAdmin ${LANG_ROMANIAN} "Instalarea nu a primit drepturi de administrator, necesare pentru a instala pentru toți utilizatorii."

LangString FinishTitle ${LANG_ROMANIAN} "Quarn a fost instalat"
LangString FinishText ${LANG_ROMANIAN} "Quarn a fost instalat pe calculatorul dumneavoastră. Îl puteți porni din meniul Start sau cu scurtătura de pe desktop.$\r$\n$\r$\nApăsați Terminare pentru a închide instalarea."
LangString StartGame ${LANG_ROMANIAN} "Pornește jocul"

LangString ShortcutComment ${LANG_ROMANIAN} "Velora, Moara pentru doi jucători"

; The standard texts of the pages shown, with the comma-below letters (ș, ț)
; of today's Romanian, as the game writes them.
LangString ^CancelBtn ${LANG_ROMANIAN} "&Renunță"
LangString ^ClickNext ${LANG_ROMANIAN} "Apăsați Înainte pentru a continua."
LangString ^ClickInstall ${LANG_ROMANIAN} "Apăsați Instalează pentru a începe instalarea."
LangString ^SpaceAvailable ${LANG_ROMANIAN} "Spațiu disponibil: "
LangString ^SpaceRequired ${LANG_ROMANIAN} "Spațiu necesar: "
LangString ^DirBrowseText ${LANG_ROMANIAN} "Alegeți dosarul în care se instalează $(^NameDA):"
LangString ^DirSubCaption ${LANG_ROMANIAN} ": Dosarul destinație"
LangString ^InstallingSubCaption ${LANG_ROMANIAN} ": Se instalează"
LangString ^CompletedSubCaption ${LANG_ROMANIAN} ": Instalare terminată"
LangString ^Completed ${LANG_ROMANIAN} "Terminat"
LangString ^ShowDetailsBtn ${LANG_ROMANIAN} "Arată &detalii"

VIAddVersionKey /LANG=${LANG_ROMANIAN} "ProductName" "Quarn"
VIAddVersionKey /LANG=${LANG_ROMANIAN} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ROMANIAN} "FileDescription" "Instalare Quarn"
VIAddVersionKey /LANG=${LANG_ROMANIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ROMANIAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ROMANIAN} "LegalCopyright" "Copyright (C) ${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ROMANIAN} "OriginalFilename" "QuarnSetup.exe"
