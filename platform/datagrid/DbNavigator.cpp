/*
 * A row of ten tool buttons drives one data set and mirrors what it can do at the moment. A click
 * runs a small method that forwards to the set; the set's signals for a moved record, a changed
 * state or changed rows lead back to updateButtons(), which works out every button's enabled flag
 * afresh. No button's handler touches another button. The set is not owned, and its destruction
 * clears the pointer.
 */
#include "DbNavigator.h"

#include "ConnectHandler.h"
#include "DbfDataSet.h"
#include "MessageBox.h"

#include <QHBoxLayout>
#include <QToolButton>

TDBNavigator::TDBNavigator(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Buttons line up in the order they are added, and the closing updateButtons() needs all ten
    // to exist; with no set yet it disables them all.
    nbFirst = addButton(QStringLiteral("|<"), QStringLiteral("First record"), &TDBNavigator::first);
    nbPrior = addButton(QStringLiteral("<"), QStringLiteral("Prior record"), &TDBNavigator::prior);
    nbNext = addButton(QStringLiteral(">"), QStringLiteral("Next record"), &TDBNavigator::next);
    nbLast = addButton(QStringLiteral(">|"), QStringLiteral("Last record"), &TDBNavigator::last);
    nbInsert = addButton(QStringLiteral("+"), QStringLiteral("Insert record"), &TDBNavigator::insert);
    nbDelete = addButton(QStringLiteral("-"), QStringLiteral("Delete record"), &TDBNavigator::remove);
    nbEdit = addButton(QStringLiteral("^"), QStringLiteral("Edit record"), &TDBNavigator::edit);
    nbPost = addButton(QStringLiteral("\u2713"), QStringLiteral("Post edit"), &TDBNavigator::post);
    nbCancel = addButton(QStringLiteral("x"), QStringLiteral("Cancel edit"), &TDBNavigator::cancel);
    nbRefresh = addButton(QStringLiteral("\u21bb"), QStringLiteral("Refresh data"), &TDBNavigator::refresh);
    updateButtons();
}

QToolButton* TDBNavigator::addButton(const QString& text, const QString& hint, void (TDBNavigator::*action)())
{
    auto* button = new QToolButton(this);
    button->setText(text);
    button->setToolTip(hint);
    button->setMinimumWidth(25);
    // Taking the focus closes a grid's open cell editor first, so Post posts what is being
    // typed and Cancel drops it.
    button->setFocusPolicy(Qt::ClickFocus);
    // The constructor installs the layout before it adds the first button, so layout() is not null
    // here.
    layout()->addWidget(button);
    ConnectHandler(button, &QToolButton::clicked, this, action);
    return button;
}

void TDBNavigator::setDataSet(DbfDataSet* dataSet)
{
    // The old set's connections go first: passing the same set twice would otherwise double them,
    // and an old set's destroyed handler would clear the pointer to the new one.
    if (set)
        disconnect(set, nullptr, this, nullptr);
    set = dataSet;
    if (set) {
        ConnectHandler(set, &DbfDataSet::currentChanged, this, &TDBNavigator::updateButtons);
        ConnectHandler(set, &DbfDataSet::stateChanged, this, &TDBNavigator::updateButtons);
        ConnectHandler(set, &DbfDataSet::rowsReset, this, &TDBNavigator::updateButtons);
        // The pointer is a plain one, so it must be null before updateButtons() reads it, or a
        // dead set would be asked for its state.
        ConnectHandler(set, &QObject::destroyed, this, [this] {
            set = nullptr;
            updateButtons();
        });
    }
    updateButtons();
}

void TDBNavigator::updateButtons()
{
    const bool active = set && set->active();
    const bool browsing = active && set->state() == DataSetState::Browse;
    const bool editing = active && !browsing;
    const bool modifiable = active && set->canModify();
    const int row = active ? set->recNo() : -1;
    const int count = active ? set->recordCount() : 0;
    // With 3 records, row 0 leaves only the forward pair enabled (1 < 3) and row 2 only the
    // backward pair (3 < 3 is false). While a record is being edited all four are off.
    nbFirst->setEnabled(browsing && row > 0);
    nbPrior->setEnabled(browsing && row > 0);
    nbNext->setEnabled(browsing && row >= 0 && row + 1 < count);
    nbLast->setEnabled(browsing && row >= 0 && row + 1 < count);
    // An empty set still takes an insert, while Delete and Edit need a record.
    nbInsert->setEnabled(modifiable && browsing);
    nbDelete->setEnabled(modifiable && browsing && count > 0);
    nbEdit->setEnabled(modifiable && browsing && count > 0);
    nbPost->setEnabled(modifiable && editing);
    nbCancel->setEnabled(modifiable && editing);
    nbRefresh->setEnabled(active);
}

void TDBNavigator::first()
{
    if (set)
        set->first();
}
void TDBNavigator::prior()
{
    if (set)
        set->prior();
}
void TDBNavigator::next()
{
    if (set)
        set->next();
}
void TDBNavigator::last()
{
    if (set)
        set->last();
}
void TDBNavigator::insert()
{
    if (set)
        set->append();
}
void TDBNavigator::edit()
{
    if (set)
        set->edit();
}
void TDBNavigator::post()
{
    if (set)
        set->post();
}
void TDBNavigator::cancel()
{
    if (set)
        set->cancel();
}
void TDBNavigator::refresh()
{
    if (set)
        set->refresh();
}

// Without a set the test stops before the dialog opens; any answer but OK keeps the record.
void TDBNavigator::remove()
{
    // A deleted record cannot be brought back from the grid, so ask first.
    if (set && MessageDlg(QStringLiteral("Delete record?"), MsgKind::Confirmation, mbOK | mbCancel) == mrOk)
        set->deleteRecord();
}
