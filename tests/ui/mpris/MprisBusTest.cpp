// The running program on a real session bus (ctest starts it inside dbus-run-session), seen
// from a second connection as the desktop's media controls see it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QUrl>
#include <filesystem>
#include <string>

#include "support/RunningProgram.h"
#include "support/TempFolder.h"
#include "ui/app/Application.h"
#include "ui/mpris/MprisService.h"

namespace rondeka {
namespace {

using test::MediaPath;
using test::StaysTrue;
using test::WaitFor;
using test::WriteBytes;

const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kRoot = QStringLiteral("org.mpris.MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");

// Records every PropertiesChanged of the player interface.
class ChangeRecorder : public QObject {
    Q_OBJECT

public:
    std::vector<QVariantMap> changes;
    // The last value told for a property, or an invalid QVariant.
    QVariant Last(const QString& name) const {
        for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
            if (it->contains(name)) return it->value(name);
        }
        return {};
    }

public Q_SLOTS:
    void Changed(const QString& interface, const QVariantMap& changed, const QStringList&) {
        if (interface == kPlayer) changes.push_back(changed);
    }
};

class MprisBusTest : public test::RunningProgramTest {
protected:
    MprisBusTest() {
        std::filesystem::create_directory(list_);
        for (const char* name : {"a.avi", "b.avi"}) {
            std::filesystem::copy_file(MediaPath("long.avi"), list_ + "/" + name);
        }
        // Ordered by path, each file played over and over so that none ends during a test.
        WriteBytes(settingsPath_, "[Rondeka]\r\njyunjyo=6\r\nrepeat=1\r\n");
    }

    void SetUp() override {
        if (!QDBusConnection::sessionBus().isConnected()) GTEST_SKIP() << "no session bus";
    }

    // A call through the bus, waited for while the program's events run (it answers on this
    // thread). Answers the reply's first argument.
    QVariant Call(const QString& interface, const QString& method, const QVariantList& args = {}) {
        QDBusMessage message = QDBusMessage::createMethodCall(busName_, kPath, interface, method);
        message.setArguments(args);
        QDBusPendingCall call = client_.asyncCall(message);
        EXPECT_TRUE(WaitFor([&] { return call.isFinished(); })) << method.toStdString();
        const QDBusMessage reply = call.reply();
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
            << method.toStdString() << ": " << reply.errorMessage().toStdString();
        return reply.arguments().isEmpty() ? QVariant() : reply.arguments().first();
    }
    QVariant Get(const QString& interface, const QString& name) {
        const QVariant value = Call(QStringLiteral("org.freedesktop.DBus.Properties"),
                                    QStringLiteral("Get"), {interface, name});
        return value.value<QDBusVariant>().variant();
    }
    QVariantMap Metadata() {
        return qdbus_cast<QVariantMap>(Get(kPlayer, QStringLiteral("Metadata")));
    }
    void Listen() {
        ASSERT_TRUE(client_.connect(busName_, kPath,
                                    QStringLiteral("org.freedesktop.DBus.Properties"),
                                    QStringLiteral("PropertiesChanged"), &recorder_,
                                    SLOT(Changed(QString, QVariantMap, QStringList))));
    }

    const std::string list_ = folder_.path() + "list";  // the files played, on the command line
    QDBusConnection client_ = QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                            QStringLiteral("media-controls"));
    QString busName_ = QString::fromLatin1(MprisService::kBusName);
    ChangeRecorder recorder_;
};

TEST_F(MprisBusTest, MediaControlsSeeWhatPlaysAndDriveItLikeTheToolbar) {
    RunProgram(list_, [&](Application& app) {
        ASSERT_TRUE(client_.interface()->isServiceRegistered(busName_).value());
        Listen();
        EXPECT_EQ(Get(kRoot, QStringLiteral("Identity")).toString(), "Rondeka");
        EXPECT_EQ(Get(kRoot, QStringLiteral("DesktopEntry")).toString(), "org.rondeka.rondeka");

        ASSERT_TRUE(WaitFor([&] {
            return Get(kPlayer, QStringLiteral("PlaybackStatus")).toString() == "Playing" &&
                   Metadata().contains(QStringLiteral("mpris:length"));
        }));
        QVariantMap metadata = Metadata();
        EXPECT_EQ(metadata.value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path(),
                  "/org/rondeka/rondeka/track/1");
        EXPECT_EQ(metadata.value(QStringLiteral("xesam:title")).toString(), "a.avi");
        EXPECT_EQ(metadata.value(QStringLiteral("xesam:url")).toString().toStdString(),
                  "file://" + list_ + "/a.avi");
        EXPECT_EQ(metadata.value(QStringLiteral("mpris:length")).toLongLong(), 4'000'000);
        EXPECT_TRUE(Get(kPlayer, QStringLiteral("CanGoNext")).toBool());
        EXPECT_FALSE(Get(kPlayer, QStringLiteral("CanGoPrevious")).toBool());

        // Next, as the toolbar's button does it; the bus is told what changed.
        Call(kPlayer, QStringLiteral("Next"));
        ASSERT_TRUE(
            WaitFor([&] { return recorder_.Last(QStringLiteral("CanGoPrevious")).isValid(); }));
        EXPECT_EQ(app.State().playList.CurrentIndex, 2);
        EXPECT_EQ(Title(app), "(2/2) b.avi");
        EXPECT_TRUE(recorder_.Last(QStringLiteral("CanGoPrevious")).toBool());
        EXPECT_FALSE(recorder_.Last(QStringLiteral("CanGoNext")).toBool());
        ASSERT_TRUE(WaitFor([&] {
            const QVariant told = recorder_.Last(QStringLiteral("Metadata"));
            return qdbus_cast<QVariantMap>(told).value(QStringLiteral("xesam:title")) == "b.avi";
        }));
        Call(kPlayer, QStringLiteral("Next"));  // at the end: nothing to do
        EXPECT_EQ(app.State().playList.CurrentIndex, 2);

        // Pause and play through the Pause button, which shows it pressed.
        ASSERT_TRUE(WaitFor([&] {
            return Get(kPlayer, QStringLiteral("PlaybackStatus")).toString() == "Playing";
        }));
        Call(kPlayer, QStringLiteral("Pause"));
        ASSERT_TRUE(WaitFor([&] {
            return recorder_.Last(QStringLiteral("PlaybackStatus")).toString() == "Paused";
        }));
        EXPECT_TRUE(app.Window()->findChild<QAction*>(QStringLiteral("Pause"))->isChecked());
        Call(kPlayer, QStringLiteral("PlayPause"));
        ASSERT_TRUE(WaitFor([&] {
            return recorder_.Last(QStringLiteral("PlaybackStatus")).toString() == "Playing";
        }));

        // While a dialog holds the main window, the toolbar cannot be clicked, nor can this.
        app.Window()->setEnabled(false);
        Call(kPlayer, QStringLiteral("Previous"));
        EXPECT_TRUE(StaysTrue([&] { return app.State().playList.CurrentIndex == 2; }));
        app.Window()->setEnabled(true);
        Call(kPlayer, QStringLiteral("Previous"));
        EXPECT_EQ(app.State().playList.CurrentIndex, 1);

        // A file's URI starts it as a drop would.
        Call(kPlayer, QStringLiteral("OpenUri"),
             {QUrl::fromLocalFile(QString::fromStdString(list_ + "/b.avi")).toString()});
        EXPECT_EQ(app.State().playList.PlayListCount, 1);
        EXPECT_EQ(Title(app), "(1/1) b.avi");
        Call(kPlayer, QStringLiteral("OpenUri"), {QStringLiteral("https://example.org/a.avi")});
        EXPECT_EQ(app.State().playList.PlayListCount, 1);

        app.Window()->showMinimized();
        Call(kRoot, QStringLiteral("Raise"));
        EXPECT_FALSE(app.Window()->isMinimized());

        // Quit closes the window by its normal path: the settings are written.
        Call(kRoot, QStringLiteral("Quit"));
        EXPECT_TRUE(app.Window()->IsClosing());
    });
    EXPECT_EQ(Value("LastFileName"), list_ + "/b.avi");
    EXPECT_FALSE(client_.interface()->isServiceRegistered(busName_).value());
}

TEST_F(MprisBusTest, ASecondCopyAddsItsProcessNumber) {
    // Another copy holds the plain name.
    QDBusConnection first =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("first-copy"));
    ASSERT_TRUE(first.registerService(busName_));
    busName_ += QStringLiteral(".instance%1").arg(::getpid());
    RunProgram(list_, [&](Application&) {
        ASSERT_TRUE(client_.interface()->isServiceRegistered(busName_).value());
        EXPECT_EQ(Get(kRoot, QStringLiteral("Identity")).toString(), "Rondeka");
    });
    QDBusConnection::disconnectFromBus(QStringLiteral("first-copy"));
}

}  // namespace
}  // namespace rondeka

#include "MprisBusTest.moc"
