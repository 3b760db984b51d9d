#pragma once
// Turns SIGTERM, SIGINT and SIGHUP into a call on the Qt thread, so that a request to end from
// outside (a logout, a kill, Ctrl+C in the terminal) closes the main window by its normal path
// and nothing is lost. The handler itself only writes one byte to a pipe.

#include <QObject>
#include <QSocketNotifier>
#include <functional>

namespace rondeka {

class UnixSignals : public QObject {
    Q_OBJECT

public:
    explicit UnixSignals(std::function<void()> onEndRequest, QObject* parent = nullptr);
    ~UnixSignals() override;

private:
    std::function<void()> onEndRequest_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace rondeka
