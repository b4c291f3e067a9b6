// The common set-up of the viewer's tests: the programs' side, a zero lattice and an empty recording.
#pragma once

#include "gl_recorder.h"
#include "model_fixture.h"

class ViewerTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        resetRecording();
    }
};
