// picgrab on its own: the machine from the environment, then the program.
#include "import/picgrab_program.h"
#include "platform/platform.h"

int main() {
  platform::Init("picgrab");
  platform::Exit(import::PicgrabProgram());
}
