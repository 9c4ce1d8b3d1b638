#pragma once
// Heap allocations made so far by the whole benchmark program, counted by its
// replacement of the global allocator (bench/EngineFrameBench.cpp).
namespace bench {

long long AllocationCount();

}  // namespace bench
