#!/usr/bin/env bash
# polar started with one of its lighting shader files missing or broken: the
# run ends by itself during start-up with the shader's exit status and the
# fatal line last in the log.
set -euo pipefail
. "$HARNESS_DIR/polar.sh"
trap polar_session_stop EXIT
polar_session_start

# A pixel shader that compiles but cannot be linked with the vertex stage:
# it reads a varying under another type.
unlinkable='varying vec3 varying_texcoord;
void main() { gl_FragColor = vec4(varying_texcoord, 1.0); }'

# Columns: file | what happens to it (missing or broken) | exit status | the
# fatal line that ends the log.
cases=(
    "shader_vertex.glsl|missing|123|FATAL:  Error attaching shaderLights (/shader_vertex.glsl...)"
    "shader_lights.glsl|missing|123|FATAL:  Error attaching shaderLights (/shader_lights.glsl...)"
    "shader_clear.glsl|missing|123|FATAL:  Error attaching shaderClear (/shader_clear.glsl...)..."
    "shader_clear.glsl|broken|124|FATAL:  Error building shaderClear..."
)
for entry in "${cases[@]}"; do
    IFS='|' read -r file fault status line <<<"$entry"
    polar_workdir "$TEST_OUTPUT_DIR/$fault-$file"
    rm -f "$POLAR_DIR/$file"
    if [ "$fault" = broken ]; then
        printf '%s\n' "$unlinkable" >"$POLAR_DIR/$file"
    fi
    polar_start
    polar_wait
    polar_expect_status "$status"
    polar_expect_log "Log:  Application started
$line"
done
echo "PASS"
