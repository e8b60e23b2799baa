#pragma once

// Menu items whose text ends in "..." (the usual mark of an item that opens
// a dialog) are named to assistive technology without the dots, which a
// screen reader would otherwise read out ("关于 点点点"). Their text on
// screen keeps them. Installed once; every other item stays as Qt makes it.
void nameMenuItemsWithoutDots();
