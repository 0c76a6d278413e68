# Compiles settings.jsonc and the version into the app.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/settings.jsonc)
file(READ ${PROJECT_SOURCE_DIR}/settings.jsonc settings)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/generated/settings_text.h @ONLY CONTENT [[
#pragma once
namespace fm {
inline constexpr char kAppVersion[] = "@PROJECT_VERSION@";
inline constexpr char kSettingsText[] = R"settings(@settings@)settings";
}
]])
target_include_directories(fm_core PRIVATE ${PROJECT_BINARY_DIR}/generated)
