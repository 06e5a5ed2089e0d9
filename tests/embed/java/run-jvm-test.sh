#!/bin/sh
# The embedding interface's JVM test: compiles the reference host (hosts/java) and the test
# with the JDK, then runs it headless against the built libbubble.so.
# usage: run-jvm-test.sh JDK_HOME LIBBUBBLE ASSETS SOURCE_ROOT WORK_DIR
set -e
jdk=$1 lib=$2 assets=$3 src=$4 work=$5
rm -rf "$work" && mkdir -p "$work"
"$jdk/bin/javac" -d "$work" $(find "$src/hosts/java" "$src/tests/embed/java" -name '*.java')
exec "$jdk/bin/java" -Djava.awt.headless=true -Xrs -cp "$work" com.kivan.bubble.EmbedJvmTest "$lib" "$assets"
