#include "ui/playlist/LineListBox.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>

#include "ui/shared/QtText.h"

namespace rondeka {

namespace {

// Every row is as wide as the view says, and as high as the style makes a line of text.
class RowDelegate : public QStyledItemDelegate {
public:
    explicit RowDelegate(LineListBox* view) : QStyledItemDelegate(view), view_(view) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {view_->RowWidth(), QStyledItemDelegate::sizeHint(option, index).height()};
    }

private:
    const LineListBox* view_;
};

}  // namespace

int LineListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant LineListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= lines_.size()) return {};
    return lines_.at(index.row());
}

void LineListModel::Append(const QStringList& lines) {
    if (lines.isEmpty()) return;
    const int first = static_cast<int>(lines_.size());
    beginInsertRows({}, first, first + static_cast<int>(lines.size()) - 1);
    lines_.append(lines);
    endInsertRows();
}

void LineListModel::Insert(int row, const QString& line) {
    beginInsertRows({}, row, row);
    lines_.insert(row, line);
    endInsertRows();
}

void LineListModel::Remove(int row) {
    beginRemoveRows({}, row, row);
    lines_.removeAt(row);
    endRemoveRows();
}

void LineListModel::Clear() {
    beginResetModel();
    lines_.clear();
    endResetModel();
}

LineListBox::LineListBox(QWidget* parent) : QListView(parent), model_(this) {
    setModel(&model_);
    setItemDelegate(new RowDelegate(this));
    // One row height for all: the view measures no line to lay the rows out.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A line wider than the box is cut, not shortened with an ellipsis.
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    SetHorizontalExtent(0);
}

int LineListBox::LineCount() const { return static_cast<int>(model_.Lines().size()); }

std::string LineListBox::Line(int index) const {
    if (index < 0 || index >= LineCount()) return {};
    return model_.Lines().at(index).toStdString();
}

void LineListBox::AppendLines(const std::vector<std::string>& lines) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) texts.append(ToQt(line));
    model_.Append(texts);
}

void LineListBox::InsertLine(int index, const std::string& text) {
    model_.Insert(std::clamp(index, 0, LineCount()), ToQt(text));
}

void LineListBox::RemoveLine(int index) {
    if (index >= 0 && index < LineCount()) model_.Remove(index);
}

void LineListBox::ClearLines() { model_.Clear(); }

int LineListBox::WidthInPixels() const { return width(); }

int LineListBox::MeasureLine(const std::string& text) const {
    if (widths_ == nullptr) widths_ = std::make_unique<TextWidthCache>(font());
    return widths_->Width(ToQt(text)) + TextMargins();
}

void LineListBox::SetHorizontalExtent(int pixels) {
    extent_ = std::max(0, pixels);
    setHorizontalScrollBarPolicy(extent_ > 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    RowWidthChanged();
}

int LineListBox::RowWidth() const { return std::max(extent_, width()); }

void LineListBox::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    if (event->size().width() != event->oldSize().width()) RowWidthChanged();
}

void LineListBox::changeEvent(QEvent* event) {
    QListView::changeEvent(event);
    if (event->type() == QEvent::FontChange) widths_.reset();
}

void LineListBox::updateGeometries() {
    QListView::updateGeometries();
    // Without an extent the lines do not scroll sideways at all, whatever the rows' width.
    if (extent_ == 0) horizontalScrollBar()->setRange(0, 0);
}

int LineListBox::TextMargins() const {
    // The item's text sits this far in from each side of its row.
    return 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
}

void LineListBox::RowWidthChanged() { scheduleDelayedItemsLayout(); }

}  // namespace rondeka
