#pragma once

#include "app/Application.h"
#include "app/Options.h"
#include "app/SystemServices.h"
#include "toolkit/Stage.h"

namespace tavio {

/// The program: the app in its window, on the real services of this device.
class Main : public Owner {
public:
    /// Gives the process's exit status.
    static int main(int argc, char** argv);

private:
    Main(SingleInstance& instance, const Options& options);

    int run();
    void showWindow();

    std::optional<QSize> _size;
    SystemServices _services;
    Stage _stage;
    Application _application;
};

} // namespace tavio
