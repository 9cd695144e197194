// A panel with a raised outer bevel and a lowered inner one (QFrame's raised
// box) and a centred caption, used as a read-only text display.
#pragma once

#include <QFrame>
#include <QString>

namespace dotsmith::ui {

class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
};

}  // namespace dotsmith::ui
