// One reference table program; OHMIX_LIST_MODULE names its parameters (kFootprints, ...).
#include "viewer_window.h"

int main(int argc, char** argv) { return lists::ListModuleMain(lists::OHMIX_LIST_MODULE, argc, argv); }
