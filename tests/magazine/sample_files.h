// The sample magazine's built files, for the tests that run the viewer on all of it.
#pragma once
#include "support/fixtures.h"

// Every file of the built sample magazine, in name order.
ArchiveFiles sample_magazine_files();
