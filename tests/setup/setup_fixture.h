#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "files/listfiles.h"
#include "widgets/mess.h"

namespace fs = std::filesystem;

inline void EnsureSetupApp() {
    if (QApplication::instance()) return;
    static int argc = 1;
    static char name[] = "test_setup";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

inline std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// A fresh folder for one test (a game folder, or the folder of VORKA.INI), removed afterwards.
// The messages the editor shows are answered by Answer and recorded in Messages.
class SetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureSetupApp();
        std::random_device rd;
        Root = fs::temp_directory_path() /
               ("vorka-setup-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(Root);
        Game = Root / "game";
        fs::create_directories(Game);
        TMess::SetAnswerer([this](const QString& text, int buttons) {
            Messages.push_back(text.toStdString());
            return buttons == 1 ? 1 : Answer;
        });
    }
    void TearDown() override {
        TMess::SetAnswerer(nullptr);
        std::error_code ec;
        fs::remove_all(Root, ec);
    }
    // Makes the game folder ready for add-ons: the default lists and the mission folders.
    // Returns why the lists could not be written, empty when they were.
    std::string PrepareAddOnFolders() const {
        const std::string failure = WriteDefaultLists(Game).Message;
        for (const char* folder : {"PDL", "MDL", "UDL", "KDL", "Briefing"})
            fs::create_directories(Game / folder);
        return failure;
    }
    // The game folder text as the settings hold it: ending with a separator.
    std::string GameText() const { return Game.string() + "/"; }

    fs::path Root;
    fs::path Game;
    int Answer = 1; // the answer to questions with OK and Cancel
    std::vector<std::string> Messages;
};

// Runs `action` with the next modal window once it is up (a modal exec() is running then).
// Deleting the returned timer withdraws the action.
inline QTimer* WhenModal(std::function<void(QWidget*)> action) {
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal && ++*tries < 300) return;
        timer->stop();
        timer->deleteLater();
        if (modal) action(modal);
    });
    timer->start(10);
    return timer;
}

// Runs the event loop until `done` holds or the time is up.
inline bool WaitFor(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}
