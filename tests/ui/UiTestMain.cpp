// The window's tests run inside one application object on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QtGlobal>

#include "platform/Forms.h"
#include "tests/ui/OutOfMemoryChild.h"
#include "ui/Lift1.h"

int main(int argc, char** argv) {
  // ctest sets it; this covers a run by hand and the listing of the tests.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  liftconv::TApplication application(argc, argv);
  liftconv::Application->Title = liftconv::ApplicationTitle;
  if (const char* bigFile = std::getenv(liftconv::OutOfMemoryFileVariable))
    return liftconv::RunOutOfMemoryChild(bigFile);
  return RUN_ALL_TESTS();
}
