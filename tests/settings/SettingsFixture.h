#ifndef SETTINGS_FIXTURE_H
#define SETTINGS_FIXTURE_H

// A private home for settings tests: HOME and XDG_CONFIG_HOME point into a
// fresh temporary directory, and the settings file of folder "app" and name
// "prefs" is at Config()/app/prefs.

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include <Node.h>
#include <SettingsFile.h>

#include "support/EnvironmentGuard.h"
#include "support/TempDirectory.h"

class SettingsFixture : public testing::Test
{
protected:
	void SetUp() override
	{
		if (!fHome.Supported())
			GTEST_SKIP() << "no user extended attributes under " << fHome.Path();
		EnvironmentGuard::Set("HOME", fHome.Path().c_str());
		UseConfig(fHome / "config");
	}

	// Points XDG_CONFIG_HOME, and with it the settings file, elsewhere.
	void UseConfig(const std::string& config)
	{
		fConfig = config;
		EnvironmentGuard::Set("XDG_CONFIG_HOME", fConfig.c_str());
	}

	std::string Config() const { return fConfig; }
	std::string File() const { return Config() + "/app/prefs"; }

	// The attribute names on the settings file.
	std::set<std::string> AttributeNames() const
	{
		std::set<std::string> names;
		BNode node(File().c_str());
		EXPECT_EQ(node.InitCheck(), B_OK);
		char name[B_ATTR_NAME_LENGTH];
		while (node.GetNextAttrName(name) == B_OK)
			names.insert(name);
		return names;
	}

	void WriteAttribute(const char* name, type_code type, const void* data, size_t size) const
	{
		BNode node(File().c_str());
		ASSERT_EQ(node.WriteAttr(name, type, 0, data, size), static_cast<ssize_t>(size)) << name;
	}

	std::string FileText() const
	{
		std::ifstream in(File(), std::ios::binary);
		std::stringstream text;
		text << in.rdbuf();
		return text.str();
	}

	EnvironmentGuard fGuard{"HOME", "XDG_CONFIG_HOME"};
	TempDirectory fHome;
	std::string fConfig;
};

#endif  // SETTINGS_FIXTURE_H
