#pragma once

// A test hook for crash safety. Every step that changes a file on the disk (a write, a
// truncation, a rename, a removal) calls BeforeFileStep first. When the environment variable
// ROMSIFT_KILL_AT holds a number N, the process kills itself with SIGKILL just before its N-th
// such step, so a test can stop an operation at every point and look at what it left. The
// variable is read once; unset, a step costs one test of a constant.
void BeforeFileStep();
