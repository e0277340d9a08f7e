/*
 * Checks folder scanning and folder opening against real directories built in the system's
 * temporary folder. Each test fills a TempFolder, which lives as long as the test, and compares
 * what comes back with what was put there. The scan tests turn the nested result into one flat
 * list, so the order of folders and files can be checked as a single string. The opener test swaps
 * the system call for a lambda that records its argument, so no window opens.
 */
#include "core/QvFolderOpener.h"
#include "core/QvFolderScan.h"
#include <gtest/gtest.h>
#include <vector>

namespace
{
struct TempFolder
{
    TempFolder() { root.createDirectory(); }
    // False means symbolic links are not followed: the cyclic links made by the link test are
    // removed as links and not walked into.
    ~TempFolder() { root.deleteRecursively (false); }

    juce::File file (const juce::String& relative, const juce::String& text = "x") const
    {
        auto f = root.getChildFile (relative);
        f.getParentDirectory().createDirectory();
        f.replaceWithText (text);
        return f;
    }

    juce::File folder (const juce::String& relative) const
    {
        auto f = root.getChildFile (relative);
        f.createDirectory();
        return f;
    }

    // Initialised before the constructor body runs, so createDirectory already has a path, and one
    // that nothing else in the temporary folder uses.
    juce::File root = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("scan", "");
};

juce::StringArray relativeNames (const juce::Array<juce::File>& files, const juce::File& root)
{
    juce::StringArray names;
    for (auto& f : files)
        names.add (f.getRelativePathFrom (root));
    return names;
}

TEST (FolderScan, ListsSubFoldersFirstSortedIgnoringCaseAndLeavesOutHiddenAndForeignEntries)
{
    TempFolder t;
    t.file ("b/beta.zip");
    t.file ("B2/gamma.ZIP");
    t.folder ("empty");
    t.folder ("x.zip");            // a folder, whatever its name says
    t.file ("a/deep/one.zip");
    t.file ("a/two.zip");
    t.file ("c.zip");
    t.file ("Alpha.zip");
    t.file (".hidden.zip");
    t.file ("notes.txt");
    t.file (".hid/inside.zip");

    const auto tree = QvFolderScan::scan (t.root, "*.zip");

    juce::StringArray subs;
    for (auto& s : tree.subFolders)
        subs.add (s.folder.getFileName());
    // A case-sensitive sort would put B2 ahead of a and b. The folder "empty" stays in the tree
    // although nothing in it matches, while .hid is dropped with its content.
    EXPECT_EQ (subs.joinIntoString (","), "a,b,B2,empty,x.zip");
    EXPECT_EQ (relativeNames (tree.files, t.root).joinIntoString (","), "Alpha.zip,c.zip");

    // Flattening goes depth first, sub folders before a folder's own files: a/deep/one.zip
    // precedes a/two.zip, and the root's own files end the list. Folders without matches add
    // nothing.
    EXPECT_EQ (relativeNames (QvFolderScan::flatten (tree), t.root).joinIntoString (","),
               "a/deep/one.zip,a/two.zip,b/beta.zip,B2/gamma.ZIP,Alpha.zip,c.zip");

    // A missing root or a file as root lists nothing.
    EXPECT_TRUE (QvFolderScan::flatten (QvFolderScan::scan (t.root.getChildFile ("nope"), "*.zip")).isEmpty());
    EXPECT_TRUE (QvFolderScan::flatten (QvFolderScan::scan (t.root.getChildFile ("c.zip"), "*.zip")).isEmpty());
}

TEST (FolderScan, LinkCyclesEndAndEachRealFolderIsListedOnce)
{
    TempFolder t;
    t.file ("kits/k.zip");
    const auto kits = t.root.getChildFile ("kits");
    // In createSymbolicLink the object is the target and the argument is the link to be made.
    ASSERT_TRUE (t.root.createSymbolicLink (kits.getChildFile ("up"), true));            // back to the root
    ASSERT_TRUE (kits.createSymbolicLink (kits.getChildFile ("self"), true));            // to itself
    ASSERT_TRUE (kits.createSymbolicLink (t.root.getChildFile ("kits-again"), true));    // a second road in
    const auto linkedRoot = t.root.getSiblingFile (t.root.getFileName() + "-link");
    ASSERT_TRUE (t.root.createSymbolicLink (linkedRoot, true));

    for (const auto& start : { t.root, linkedRoot })
    {
        const auto files = QvFolderScan::flatten (QvFolderScan::scan (start, "*.zip"));
        ASSERT_EQ (files.size(), 1) << start.getFullPathName();
        // Only the name is compared, since k.zip can be reached by several paths.
        EXPECT_EQ (files[0].getFileName(), "k.zip");
    }

    // This link lies beside the root, not in it, so TempFolder's destructor would leave it behind.
    linkedRoot.deleteFile();
}

TEST (FolderScan, DepthIsBounded)
{
    TempFolder t;
    juce::String path;
    for (int i = 0; i < QvFolderScan::maxDepth + 3; ++i)
        path << "d/";
    // Both files share the first folder d, so finding only shallow.zip shows that the scan does
    // descend and then stops.
    t.file (path + "deep.zip");
    t.file ("d/shallow.zip");

    const auto files = QvFolderScan::flatten (QvFolderScan::scan (t.root, "*.zip"));
    ASSERT_EQ (files.size(), 1);
    EXPECT_EQ (files[0].getFileName(), "shallow.zip");
}

TEST (FolderOpener, HandsOnOnlyExistingFolders)
{
    TempFolder t;
    const auto folder = t.folder ("presets");
    const auto file = t.file ("run.sh", "#!/bin/sh\n");
    const auto linkToFolder = t.root.getChildFile ("linked");
    ASSERT_TRUE (folder.createSymbolicLink (linkToFolder, true));

    std::vector<juce::File> launched;
    bool systemSaysYes = true;
    // Both variables are captured by reference, so clearing the list or changing the answer later
    // takes effect without building a new opener.
    QvFolderOpener open ([&] (const juce::File& f) { launched.push_back (f); return systemSaysYes; });

    struct Case { juce::File target; bool opened; };
    const Case cases[] = {
        { folder, true }, { linkToFolder, true }, { file, false },
        { t.root.getChildFile ("missing"), false }, { juce::File(), false } };

    for (const auto& c : cases)
    {
        launched.clear();
        EXPECT_EQ (open (c.target), c.opened) << c.target.getFullPathName();
        EXPECT_EQ (launched.size(), c.opened ? 1u : 0u) << c.target.getFullPathName();
    }

    systemSaysYes = false;
    // An existing folder still gives false here, because the launcher's own answer is passed on.
    EXPECT_FALSE (open (folder));
}
} // namespace
