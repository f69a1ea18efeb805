// Memory accounting: every record and buffer of the system comes from mem_alloc and
// goes back through mem_free, so the report at the end of a run shows real figures.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

// Resets the counters. Called once at start-up before the first allocation.
void mem_init();
// A zero-filled block of size + 16 bytes, or none when the heap cannot supply it
// (or when a test has asked the next allocations to fail).
void* mem_alloc(size_t size);
// Gives a block back; none is accepted and does nothing.
void mem_free(void* block);
// Prints the two report lines to standard output (or the stream chosen below): bytes
// allocated over the run and bytes not given back, each in kilobytes.
void mem_report();
// The stream of the report: none for standard output, as the viewer prints it;
// quorle-tool chooses standard error, which keeps its standard output for the
// command's own output.
void mem_set_report_stream(FILE* stream);

// Counters, in bytes: handed out over the run, and handed out but not freed.
int64_t mem_allocated_bytes();
int64_t mem_outstanding_bytes();

// Test hook: the allocation after the next `n` succeeds fails, and every one after
// it; -1 turns it off.
void mem_fail_after(int n);
// How many times mem_alloc has been called since the process started (failed calls
// included): tests use it to walk a failure over every allocation of a run.
int64_t mem_call_count();
