#pragma once

class QTabWidget;
class QWidget;

// Makes `tabs` meet a screen reader as Qt's own tab bar does (a page tab
// list of page tabs, each pressed to show its page), except that it offers
// no selection of its own. Orca presents the tab list's selected tab
// whenever the selection changes, after and over the control the focus
// went to on the new page; a change of page is heard by that control and
// the page around it instead. With the focus on the tab bar, its tabs are
// heard as they take the focus, as before.
//
// The tab widget's page area, which shows one page at a time, is a plain
// container to a screen reader, as the pages are: not a layered pane,
// which Orca names, with a count of items that are not there, each time
// the focus enters a page.
void presentPageTabs(QTabWidget *tabs);

// A screen reader keeps what it learnt of each control. Qt tells it that the
// controls of a page coming into view are showing again, but not that they
// are visible, so it would leave them out of its review of the window from
// then on (it learnt "not visible" while the page was hidden). A change of
// selection on the page `sheet` makes it learn the page and its controls
// afresh.
void tellPageShown(QWidget *sheet);
