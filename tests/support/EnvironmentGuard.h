#ifndef ENVIRONMENT_GUARD_H
#define ENVIRONMENT_GUARD_H

// Remembers some environment variables and puts them back when it goes, so
// a test may point HOME and the XDG variables at its own directories.

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class EnvironmentGuard
{
public:
	EnvironmentGuard(std::initializer_list<const char*> names)
	{
		for (const char* name : names) {
			const char* value = getenv(name);
			fSaved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
		}
	}

	~EnvironmentGuard()
	{
		for (const auto& [name, value] : fSaved)
			Set(name.c_str(), value ? value->c_str() : NULL);
	}

	EnvironmentGuard(const EnvironmentGuard&) = delete;
	EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

	// Sets name to value, or removes it when value is NULL.
	static void Set(const char* name, const char* value)
	{
		if (value)
			setenv(name, value, 1);
		else
			unsetenv(name);
	}

private:
	std::vector<std::pair<std::string, std::optional<std::string>>> fSaved;
};

#endif  // ENVIRONMENT_GUARD_H
