#pragma once

#include <QPalette>
#include <QString>

#include <array>

// One of the program's looks: the menu item that chooses it, the resource
// file of its colours, and the item's caption.
struct Theme {
    const char *item;
    const char *file;
    const char *caption;
};

// The seven looks, embedded in the program's resources, in menu order; a
// theme's store index is its place here. Each is one style sheet, the shared
// sheet coloured by that theme's variables, and one palette made of the same
// colours for what the style draws from the palette. Loading one applies
// both to the whole application, and the palette is kept: the desktop sets
// its own after the program's, at start and whenever the user changes it.
class ThemeStore
{
public:
    static constexpr std::array<Theme, 7> themes{{
        {"skyTheme", "sky", "天蓝"},
        {"greenTheme", "green", "淡绿"},
        {"silverTheme", "silver", "银白"},
        {"nobleTheme", "noble", "贵族"},
        {"msnTheme", "msn", "MSN"},
        {"xpTheme", "xp", "XP"},
        {"defaultTheme", "default", "默认"},
    }};
    // "默认", the look at start.
    static constexpr int DefaultIndex = 6;

    static constexpr int count() { return int(themes.size()); }

    // The sheet and the palette of item `index`, composed once and then kept.
    const QString &sheet(int index);
    const QPalette &palette(int index);

    // Applies item `index` to the application; an index not below count()
    // (or below zero) does nothing and returns false.
    bool loadFromStore(int index);

private:
    QString variables(int index) const;

    std::array<QString, themes.size()> sheets_; // empty until first composed
    std::array<QPalette, themes.size()> palettes_;
    std::array<bool, themes.size()> paletteComposed_{};
};

// Fills the @variables of `sheet` from `variables` ("name: value" lines,
// '#' comments). Unknown names are left as they stand.
QString composeSheet(const QString &sheet, const QString &variables);

// The palette of the theme's `variables`, every role of every group set, so
// that no palette the desktop brings fills any in. The shades of frames and
// bevels come from the window's colour, as Qt makes its plain palette's from
// its grey: the default theme's are those.
QPalette composePalette(const QString &variables);
