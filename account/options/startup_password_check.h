// What start-up does about the start-up password, after the toolkit, the
// language and the fonts are ready and before the main frame exists: with a
// password stored it asks for it in an ownerless dialog with the
// lost-password button. A verified password starts normally; "lost
// password" starts without the automatic login of the saved account; giving
// up or closing ends the program. Option/notAutoLogin is written each time.
#pragma once

// False when the program must end without showing its main window.
bool RunStartupPasswordCheck();
