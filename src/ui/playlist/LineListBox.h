#pragma once
// A list of text lines for many thousands of lines: all rows are one height, each line is
// turned into a Qt string once, lines are measured from cached character widths, and the width
// the lines can be scrolled is set from outside (by ListBoxHS) instead of being measured line by
// line by the view.

#include <QAbstractListModel>
#include <QListView>
#include <QStringList>
#include <memory>

#include "ui/playlist/ListBoxControl.h"
#include "ui/playlist/TextWidthCache.h"

namespace rondeka {

// The lines as a model: they change only through LineListBox.
class LineListModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const QStringList& Lines() const { return lines_; }
    void Append(const QStringList& lines);
    void Insert(int row, const QString& line);
    void Remove(int row);
    void Clear();

private:
    QStringList lines_;
};

class LineListBox : public QListView, public ListBoxControl {
    Q_OBJECT

public:
    explicit LineListBox(QWidget* parent = nullptr);

    int LineCount() const override;
    std::string Line(int index) const override;
    void AppendLines(const std::vector<std::string>& lines) override;
    void InsertLine(int index, const std::string& text) override;
    void RemoveLine(int index) override;
    void ClearLines() override;
    int WidthInPixels() const override;
    int MeasureLine(const std::string& text) const override;
    void SetHorizontalExtent(int pixels) override;

    // The width every row takes: the extent, or the visible width when that is wider.
    int RowWidth() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void updateGeometries() override;

private:
    // The room a line takes beside its text: the item's text margins on both sides.
    int TextMargins() const;
    void RowWidthChanged();

    LineListModel model_;
    int extent_ = 0;
    // Measures in the list's font; made again when the font changes.
    mutable std::unique_ptr<TextWidthCache> widths_;
};

}  // namespace rondeka
