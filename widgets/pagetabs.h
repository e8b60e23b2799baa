#pragma once

class QTabBar;

// Makes `tabs` meet a screen reader as Qt's own tab bar does (a page tab
// list of page tabs, each pressed to show its page), except that it offers
// no selection of its own. Orca presents the tab list's selected tab
// whenever the selection changes, after and over the control the focus
// went to on the new page; a change of page is heard by that control and
// the page around it instead. With the focus on the tab bar, its tabs are
// heard as they take the focus, as before.
void presentPageTabs(QTabBar *tabs);
