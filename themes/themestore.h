#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The seven looks of the program, embedded in its resources. Each is one
// style sheet: the shared sheet coloured by that theme's variables. Loading
// one applies it to the whole application in a single step.
class ThemeStore
{
public:
    ThemeStore();

    int count() const { return int(items.size()); }

    // The sheet of item `index`, composed once and then kept.
    const QString &sheet(int index);

    // Applies item `index` to the application; an index not below count()
    // (or below zero) does nothing and returns false.
    bool loadFromStore(int index);

private:
    struct Item {
        QString name;  // resource name of the theme's variables
        QString sheet;  // empty until first composed
    };
    std::vector<Item> items;
};

// Fills the @variables of `sheet` from `variables` ("name: value" lines,
// '#' comments). Unknown names are left as they stand.
QString composeSheet(const QString &sheet, const QString &variables);
