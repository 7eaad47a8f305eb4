#pragma once
// Whether a window shows each of its labels' whole text: a label narrower or lower than its text
// needs in its font, or cut by a widget it lies in (a dialog of fixed size cut "Design tool for
// monochrome operator panels" to "... operator pa" in a wider face). Labels on every page of a
// tab widget are looked at, each page shown in turn.
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QTabWidget>

#include <string>
#include <vector>

namespace kes::test {

namespace wholetext {

// The part of label that its ancestors up to its window leave in view.
inline QRect InView(const QLabel& label)
{
    QRect seen = label.rect();
    for (const QWidget* w = label.parentWidget(); w; w = w->parentWidget()) {
        seen &= QRect(label.mapFrom(w, QPoint(0, 0)), w->size());
        if (w->isWindow())
            break;
    }
    return seen;
}

// A label inside a scroll area's view shows its text by scrolling.
inline bool Scrolled(const QLabel& label)
{
    for (const QWidget* w = label.parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget());
            area && w == area->viewport())
            return true;
    return false;
}

// The labels in part, window's own, that it shows.
inline void Look(const QWidget& part, const QWidget& window, std::vector<std::string>& cut)
{
    for (const QLabel* label : part.findChildren<QLabel*>()) {
        if (label->window() != &window || !label->isVisibleTo(&window) || label->text().isEmpty() || Scrolled(*label))
            continue;
        // A wrapped text needs its longest word's width and the height of its lines at the label's
        // width; any other its whole size.
        QSize need = label->minimumSizeHint();
        if (label->wordWrap())
            need.setHeight(label->heightForWidth(label->width()));
        const QSize seen = InView(*label).size();
        if (seen.width() < need.width() || seen.height() < need.height())
            cut.push_back(label->objectName().toStdString() + " \"" + label->text().toStdString() + "\" shows " +
                          std::to_string(seen.width()) + "x" + std::to_string(seen.height()) + " of the " +
                          std::to_string(need.width()) + "x" + std::to_string(need.height()) + " its text needs");
    }
}

} // namespace wholetext

// The labels of window (not of the windows it owns) whose text shows in part, as the window
// stands once its layouts settled; empty when each shows whole.
inline std::vector<std::string> CutLabels(QWidget& window)
{
    QCoreApplication::processEvents();
    if (QLayout* layout = window.layout())
        layout->activate();
    std::vector<std::string> cut;
    wholetext::Look(window, window, cut);
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        if (tabs->window() != &window || !tabs->isVisibleTo(&window))
            continue;
        const int was = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == was)
                continue;
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
            wholetext::Look(*tabs->widget(i), window, cut);
        }
        tabs->setCurrentIndex(was);
    }
    return cut;
}

} // namespace kes::test
