// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry: start the application, create the main window, run.
#include "Unit_Zorvane.h"
#include "vcl/application.h"

int main(int argc, char* argv[]) {
  vcl::Application->Initialize(argc, argv);
  vcl::Application->CreateForm(Frm_Zorvane);
  vcl::Application->Run();
}
