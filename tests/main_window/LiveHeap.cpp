/*
 * Keeps one atomic count of the bytes held through the global operator new and delete, which it
 * replaces, or asks the sanitizer's runtime when VANTAREL_SANITIZED is defined. Each operator new
 * here goes through Allocate(), which adds a block's usable size, and each operator delete through
 * Release(), which subtracts it.
 */
#include "LiveHeap.h"

#ifdef VANTAREL_SANITIZED

// GCC ships no header for it; both runtimes have it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();

size_t LiveHeapBytes()
{
	return __sanitizer_get_current_allocated_bytes();
}

#else

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> gLiveBytes{0};

void* Allocate(size_t size, size_t alignment = 0)
{
	// operator new must return a non-null pointer even for size 0, while malloc(0) may return
	// null.
	if (size == 0)
		size = 1;
	// The size is rounded up to a multiple of the alignment for aligned_alloc: 100 bytes at 64
	// become 128.
	void* memory =
	    alignment > alignof(std::max_align_t)
	        ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
	        : std::malloc(size);
	if (memory != nullptr)
		gLiveBytes += static_cast<long long>(malloc_usable_size(memory));
	return memory;
}

void* AllocateOrThrow(size_t size, size_t alignment = 0)
{
	void* memory = Allocate(size, alignment);
	if (memory == nullptr)
		throw std::bad_alloc();
	return memory;
}

void Release(void* memory) noexcept
{
	if (memory == nullptr)
		return;
	// Read before the block is freed; it matches what Allocate() added, so no size need be stored.
	gLiveBytes -= static_cast<long long>(malloc_usable_size(memory));
	std::free(memory);
}

}  // namespace

size_t LiveHeapBytes()
{
	return static_cast<size_t>(gLiveBytes.load());
}

void* operator new(size_t size)
{
	return AllocateOrThrow(size);
}

void* operator new[](size_t size)
{
	return AllocateOrThrow(size);
}

void* operator new(size_t size, const std::nothrow_t&) noexcept
{
	return Allocate(size);
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
	return Allocate(size);
}

void* operator new(size_t size, std::align_val_t alignment)
{
	return AllocateOrThrow(size, static_cast<size_t>(alignment));
}

void* operator new[](size_t size, std::align_val_t alignment)
{
	return AllocateOrThrow(size, static_cast<size_t>(alignment));
}

void operator delete(void* memory) noexcept
{
	Release(memory);
}

void operator delete[](void* memory) noexcept
{
	Release(memory);
}

void operator delete(void* memory, size_t) noexcept
{
	Release(memory);
}

void operator delete[](void* memory, size_t) noexcept
{
	Release(memory);
}

void operator delete(void* memory, std::align_val_t) noexcept
{
	Release(memory);
}

void operator delete[](void* memory, std::align_val_t) noexcept
{
	Release(memory);
}

void operator delete(void* memory, size_t, std::align_val_t) noexcept
{
	Release(memory);
}

void operator delete[](void* memory, size_t, std::align_val_t) noexcept
{
	Release(memory);
}

#endif
