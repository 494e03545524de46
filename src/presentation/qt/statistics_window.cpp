/*
 * A modal statistics dialog. The constructor builds a read-only table, a note for the empty case
 * and the Reset and Close buttons. showStatistics sets the captions and adds one row for each game
 * and mode pair whose counts differ from a default row, then sizes the table to its columns. Reset
 * passes through ask before onReset runs. In TableApp, onReset clears the counts and calls
 * showStatistics again.
 */
#include "presentation/qt/statistics_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "presentation/qt/xp_box.h"
#include "texts/texts.h"

namespace qel {

namespace {

// Texts come as std::string and are converted for the widgets.
QString qtext(Tx key) { return QString::fromStdString(text(key)); }

// Columns 0 and 1 hold the game and mode captions. Columns 2 to 7 follow the order of the counts
// written in showStatistics.
constexpr std::array<Tx, 8> columns = {Tx::StatsGameColumn, Tx::StatsModeColumn, Tx::StatsPlayed,
                                       Tx::StatsWon,        Tx::StatsLost,       Tx::StatsHandsWon,
                                       Tx::StatsHandsLost,  Tx::StatsLongestRun};

QTableWidgetItem* cell(const QString& value, bool number) {
    auto* item = new QTableWidgetItem(value);
    // Cells are enabled and selectable but never editable.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // Counts are right-aligned. Captions keep the default alignment.
    if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

QString statsGameCaption(StatsGame game) {
    switch (game) {
    // The ordinary Briscola caption reuses the menu text with its " *" removed.
    case StatsGame::Briscola: return qtext(Tx::MenuOrdinaryBriscola).remove(QStringLiteral(" *"));
    case StatsGame::DoubleBriscola: return qtext(Tx::StatsDoubleBriscola);
    case StatsGame::Tressette31: return qtext(Tx::StatsTressette31);
    case StatsGame::Tressette41: return qtext(Tx::StatsTressette41);
    case StatsGame::Madrasso: return qtext(Tx::GameMadrasso);
    }
    // Values outside the listed cases give an empty caption.
    return {};
}

QString statsModeCaption(PlayerMode mode) {
    switch (mode) {
    case PlayerMode::Single: return qtext(Tx::ModeSingle);
    case PlayerMode::Network2: return qtext(Tx::ModeNetwork2);
    case PlayerMode::Network4: return qtext(Tx::ModeNetwork4);
    }
    return {};
}

StatisticsWindow::StatisticsWindow(QWidget* owner) : QDialog(owner) {
    setModal(true);
    table_ = new QTableWidget(this);
    table_->setColumnCount(static_cast<int>(columns.size()));
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    empty_ = new QLabel(this);
    reset_ = new QPushButton(this);
    close_ = new QPushButton(this);
    // Close is the default button, so Enter closes the dialog.
    close_->setDefault(true);
    connect(reset_, &QPushButton::clicked, this, [this] { resetClicked(); });
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(reset_);
    buttons->addStretch(1);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(empty_);
    layout->addLayout(buttons);

    // By default the question goes to the skinned box of type 1 titled with the window title. The
    // answer counts as agreement only when the box returns 6.
    ask = [this](const QString& question) { return XPBox(this, question, windowTitle(), 1, 0) == 6; };
}

void StatisticsWindow::showStatistics(const Statistics& stats) {
    // Captions are set on each call rather than in the constructor, so they follow the current
    // language.
    setWindowTitle(qtext(Tx::StatsTitle));
    reset_->setText(qtext(Tx::StatsReset));
    close_->setText(qtext(Tx::StatsClose));
    QStringList headings;
    for (Tx key : columns) headings << qtext(key);
    table_->setHorizontalHeaderLabels(headings);
    // Clearing the rows first lets a refill after a reset replace the table instead of appending
    // to it.
    table_->setRowCount(0);
    for (int g = 0; g < StatsGameCount; ++g)
        for (int m = 0; m < StatsModeCount; ++m) {
            const auto game = static_cast<StatsGame>(g);
            const auto mode = static_cast<PlayerMode>(m);
            const StatsRow& r = stats.row(game, mode);
            // A pair with nothing counted matches a default-constructed row and gets no line. For
            // example, after a reset every pair is skipped and the empty note shows.
            if (r == StatsRow{}) continue;
            const int at = table_->rowCount();
            table_->insertRow(at);
            table_->setItem(at, 0, cell(statsGameCaption(game), false));
            table_->setItem(at, 1, cell(statsModeCaption(mode), false));
            int column = 2;
            // The six counts fill columns 2 to 7 in column order.
            for (int v : {r.played, r.won, r.lost, r.handsWon, r.handsLost, r.longestRun})
                table_->setItem(at, column++, cell(QString::number(v), true));
        }
    empty_->setText(qtext(Tx::StatsNothingYet));
    empty_->setVisible(table_->rowCount() == 0);
    // With no rows there is nothing to reset, so Reset is disabled.
    reset_->setEnabled(table_->rowCount() > 0);
    table_->resizeColumnsToContents();
    // The minimum width is the header width plus 4 plus every column width. For columns of 90, 70,
    // 50, 50, 50, 60, 60 and 70 pixels, that adds 500 to the header width plus 4, so no horizontal
    // scrolling is needed.
    int width = table_->verticalHeader()->width() + 4;
    for (int c = 0; c < table_->columnCount(); ++c) width += table_->columnWidth(c);
    table_->setMinimumWidth(width);
    adjustSize();
}

void StatisticsWindow::resetClicked() {
    // When ask is unset the reset goes ahead without a question. A refused question stops before
    // onReset.
    if (ask && !ask(qtext(Tx::StatsResetQuestion))) return;
    if (onReset) onReset();
}

} // namespace qel
