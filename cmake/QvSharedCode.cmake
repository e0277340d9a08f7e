# Tests, tools and benchmarks link the instrument's shared-code library and borrow its include
# paths and definitions; linking the JUCE module targets again would compile JUCE a second time.
# They compile with the plug-in's warnings.
function(qv_link_shared_code target)
    target_link_libraries(${target} PRIVATE QvTrenzo juce::juce_recommended_warning_flags)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:QvTrenzo,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:QvTrenzo,COMPILE_DEFINITIONS>)
endfunction()
