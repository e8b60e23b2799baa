#pragma once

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
// theme's store index is its place here. Each is one style sheet: the shared
// sheet coloured by that theme's variables. Loading one applies it to the
// whole application in a single step.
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

    // The sheet of item `index`, composed once and then kept.
    const QString &sheet(int index);

    // Applies item `index` to the application; an index not below count()
    // (or below zero) does nothing and returns false.
    bool loadFromStore(int index);

private:
    std::array<QString, themes.size()> sheets_; // empty until first composed
};

// Fills the @variables of `sheet` from `variables` ("name: value" lines,
// '#' comments). Unknown names are left as they stand.
QString composeSheet(const QString &sheet, const QString &variables);
