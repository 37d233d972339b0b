; English texts of the setup. $UserName, $UserLocation, $AllLocation and
; $Existing are filled in when a text is shown.

LangString WelcomeTitle ${LANG_ENGLISH} "Welcome to the setup of Quarn"
LangString WelcomeText ${LANG_ENGLISH} "This wizard installs Quarn, the board game Velora: Nine Men's Morris for two players sharing one computer.$\r$\n$\r$\nThe game goes into a folder of its own, with shortcuts in the Start menu and on the desktop. You can remove it at any time from the list of installed programs.$\r$\n$\r$\nClick Next to continue."

LangString ModeTitle ${LANG_ENGLISH} "Installation type"
LangString ModeSubtitle ${LANG_ENGLISH} "Choose who will be able to play Quarn on this computer."
LangString ModeIntro ${LANG_ENGLISH} "Install Quarn:"
LangString ModeUser ${LANG_ENGLISH} "Only for me ($UserName)"
LangString ModeUserInfo ${LANG_ENGLISH} "Into your own programs folder, with shortcuts for you. No administrator rights are needed."
LangString ModeUserUpdate ${LANG_ENGLISH} "Already installed in $UserLocation; the setup updates it there."
LangString ModeAll ${LANG_ENGLISH} "For everyone who uses this computer"
LangString ModeAllInfo ${LANG_ENGLISH} "Into the Program Files folder, with shortcuts for every user. Administrator rights are needed."
LangString ModeAllUpdate ${LANG_ENGLISH} "Already installed in $AllLocation; the setup updates it there."

LangString DirTitle ${LANG_ENGLISH} "Installation folder"
LangString DirSubtitle ${LANG_ENGLISH} "Choose the folder to install Quarn into."
LangString DirDestination ${LANG_ENGLISH} "Installation folder"
LangString InstallingTitle ${LANG_ENGLISH} "Installing"
LangString InstallingSubtitle ${LANG_ENGLISH} "Please wait while Quarn is being installed."
LangString InstalledTitle ${LANG_ENGLISH} "Installation complete"
LangString InstalledSubtitle ${LANG_ENGLISH} "Quarn was installed successfully."
LangString AbortedTitle ${LANG_ENGLISH} "Installation stopped"
LangString AbortedSubtitle ${LANG_ENGLISH} "Quarn was not installed completely."
LangString AbortWarning ${LANG_ENGLISH} "Are you sure you want to quit the setup of Quarn?"

LangString DirTop ${LANG_ENGLISH} "Setup will install Quarn into the folder below. To install it elsewhere, click Browse and choose another folder. The folder must be new or empty."
LangString DirUpdateTop ${LANG_ENGLISH} "Quarn is already installed in the folder below, and the setup updates it there. To move the game to another folder, uninstall it first."

LangString RefuseForeign ${LANG_ENGLISH} "The folder$\r$\n$INSTDIR$\r$\nalready holds other files. Choose a new or empty folder, or the folder of an earlier installation of Quarn."
LangString RefuseProtected ${LANG_ENGLISH} "Quarn cannot be installed into$\r$\n$INSTDIR$\r$\nbecause it is a folder of the system or of your account, or holds one. Choose a folder of its own, for example one named Quarn."
LangString RefuseLink ${LANG_ENGLISH} "The folder$\r$\n$INSTDIR$\r$\nis a link to another folder. Choose an ordinary folder."
LangString RefuseInvalid ${LANG_ENGLISH} "$INSTDIR$\r$\nis not a valid folder on a drive of this computer."
LangString RefuseMove ${LANG_ENGLISH} "Quarn is already installed in$\r$\n$Existing$\r$\nAn update goes into the same folder. To install the game elsewhere, uninstall it first."

LangString RefuseOtherType ${LANG_ENGLISH} "Quarn is already installed in$\r$\n$INSTDIR$\r$\nwith the other installation type. Choose another folder."
LangString NeedAdmin ${LANG_ENGLISH} "Installing for everyone needs administrator rights. Choose $\"Only for me$\" to install without them."
LangString NoAdmin ${LANG_ENGLISH} "The setup did not get administrator rights, which installing for everyone needs."

LangString FinishTitle ${LANG_ENGLISH} "Quarn is installed"
LangString FinishText ${LANG_ENGLISH} "Quarn has been installed on your computer. Start it from the Start menu or from its shortcut on the desktop.$\r$\n$\r$\nClick Finish to close the setup."
LangString StartGame ${LANG_ENGLISH} "Start the game"

LangString ShortcutComment ${LANG_ENGLISH} "Velora, Nine Men's Morris for two players"

VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "Quarn"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "Quarn Setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "Copyright (C) ${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "OriginalFilename" "QuarnSetup.exe"
