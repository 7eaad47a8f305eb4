/*
 * Runs the progress dialog of a transfer. Showing it translates it and locks the given menu items
 * and tool bars, remembering whether each was enabled; closing it, or destroying it, puts each one
 * back. The locked_ flag makes a second show or close do nothing, so saved states are never
 * overwritten by disabled ones. ShowProgress updates the bar and the percent label.
 */
#include "app/commui/tcomprogbar.h"

#include "app/ui/translate.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TComProgBar::TComProgBar(QWidget* owner, TComProgBarLock lock, int langIndex)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      lock_(std::move(lock)), langIndex_(langIndex)
{
    setObjectName(QStringLiteral("ComProgBar"));
    // Closing deletes the dialog. The destructor's FormClose then returns early, because
    // closeEvent has already restored the lock.
    setAttribute(Qt::WA_DeleteOnClose);
    ComBar = new QProgressBar(this);
    ComBar->setObjectName(QStringLiteral("ComBar"));
    // The bar stays 0..100 only until the first ShowProgress brings the engine's maximum.
    ComBar->setRange(0, 100);
    ComBar->setValue(0);
    ComBar->setTextVisible(false);
    Ratio_Lab = new QLabel(this);
    Ratio_Lab->setObjectName(QStringLiteral("Ratio_Lab"));
    Ratio_Lab->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ComBar);
    layout->addWidget(Ratio_Lab);
    setMinimumWidth(320);
}

void TComProgBar::showEvent(QShowEvent* e)
{
    FormShow();
    QDialog::showEvent(e);
}

void TComProgBar::closeEvent(QCloseEvent* e)
{
    FormClose();
    QDialog::closeEvent(e);
}

void TComProgBar::keyPressEvent(QKeyEvent* e)
{
    // Escape is accepted here, so QDialog never rejects and closes the dialog on that key.
    if (e->key() == Qt::Key_Escape)
        e->accept();
    else
        QDialog::keyPressEvent(e);
}

void TComProgBar::FormShow()
{
    TranslateForm(this, langIndex_);
    if (locked_)
        return;
    locked_ = true;
    menuEnabled_.clear();
    barEnabled_.clear();
    for (const QPointer<QAction>& a : lock_.menus) {
        // An entry that is gone still records false, so menuEnabled_ keeps one slot per entry of
        // lock_.menus for FormClose to index.
        menuEnabled_.push_back(a && a->isEnabled());
        if (a)
            a->setEnabled(false);
    }
    for (const QPointer<QWidget>& w : lock_.toolBars) {
        barEnabled_.push_back(w && w->isEnabled());
        if (w)
            w->setEnabled(false);
    }
}

void TComProgBar::FormClose()
{
    if (!locked_)
        return;
    locked_ = false;
    // Indexes match because FormShow pushed exactly one flag for each menu and tool bar.
    for (std::size_t i = 0; i < lock_.menus.size(); ++i)
        if (lock_.menus[i])
            lock_.menus[i]->setEnabled(menuEnabled_[i]);
    for (std::size_t i = 0; i < lock_.toolBars.size(); ++i)
        if (lock_.toolBars[i])
            lock_.toolBars[i]->setEnabled(barEnabled_[i]);
}

void TComProgBar::ShowProgress(int position, int maximum, const QString& ratio)
{
    if (ComBar->maximum() != maximum)
        ComBar->setRange(0, maximum);
    // A position past the maximum is clamped, so 120 of 100 shows a full bar.
    ComBar->setValue(std::min(position, maximum));
    Ratio_Lab->setText(ratio);
}
